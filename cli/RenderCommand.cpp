// placeholder: the render subcommand is being written
#include "cli/Commands.h"
namespace veltrana::cli {
int RunRender(const Args&) { throw UsageError("render is not available yet"); }
}  // namespace veltrana::cli
