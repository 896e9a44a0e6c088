#pragma once
// Samples a function into a sample file.
#include <cstdint>
#include <string>

#include "core/NumberTypes.h"

namespace veltrana {

// What a sample file is written from: the layout, the function at its position in that layout's
// list (curves for XY, surfaces for XYZ), its coefficients and the sampling ranges (Y for XYZ only).
struct SampleRequest {
  Page Layout = Page::XY;
  std::uint8_t FunctionIndex = 0;
  Coefficients FunctionCoefficients{};
  SampleRange X, Y;
};

// Writes the one-variable (XY) or two-variable (XYZ) layout of the request. A request the program cannot
// serve (too many samples, counts beyond 16 bits, a step that would never end the loop) is refused
// with a RefusedError before any file is touched. The file is written through a temporary and
// replaces fileName only when complete, so any failure leaves the previous file as it was.
void WriteSampleFile(const std::string& fileName, const SampleRequest& r);

}  // namespace veltrana
