// placeholder: the analyze subcommand is being written
#include "cli/Commands.h"
namespace veltrana::cli {
int RunAnalyze(const Args&) { throw UsageError("analyze is not available yet"); }
}  // namespace veltrana::cli
