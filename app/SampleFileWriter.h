#pragma once
// Samples the selected function of the working parameters into a sample file.
#include <string>

#include "app/NumberTypes.h"
#include "app/Parameters.h"

namespace veltrana {

// Writes the one-variable (XY) or two-variable (XYZ) layout from p. A request the program cannot
// serve (too many samples, counts beyond 16 bits, a step that would never end the loop) is refused
// with a RefusedError before any file is touched. The file is written through a temporary and
// replaces fileName only when complete, so any failure leaves the previous file as it was.
void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p);

}  // namespace veltrana
