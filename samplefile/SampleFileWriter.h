// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Samples a function into a sample file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "core/WorkProgress.h"
#include "functions/Formula.h"
#include "samplefile/FileCurve.h"

namespace veltrana {

// What a sample file is written from: the layout, the function at its position in that layout's
// list (curves for XY, surfaces for XYZ), its coefficients and the sampling ranges (Y for XYZ only).
struct SampleRequest {
  Page Layout = Page::XY;
  std::uint8_t FunctionIndex = 0;
  Coefficients FunctionCoefficients{};
  SampleRange X, Y;
  // The typed formula of the layout's list, read when FunctionIndex is the formula's position.
  std::shared_ptr<const Formula> FunctionFormula;
  // One variable only: when not empty, the file's curves (1 to 10) in this order, each with its own
  // coefficients, in place of the one FunctionIndex names. Curve c of the k-th abscissa is record
  // 4 + k * Curves.size() + c.
  std::vector<FileCurve> Curves;
};

struct SamplingOptions {
  // Threads that evaluate samples; 0 takes SamplingThreads(). The bytes written never depend on it.
  unsigned Threads = 0;
  // Samples a thread evaluates at a time; 0 takes the writer's own. With fewer than four runs'
  // worth of samples one thread writes them: the plain loop, or the rows of a surface whose formula
  // joins an X term and a Y term.
  std::size_t RunSamples = 0;
  // Told the number of samples first, then asked after each run of them whether to go on.
  WorkProgress* Progress = nullptr;
};

// Writes the one-variable (XY) or two-variable (XYZ) layout of the request. A request the program cannot
// serve (too many samples, counts beyond 16 bits, a step that would never end the loop) is refused
// with a RefusedError before any file is touched. The file is saved as core/SaveFile.h saves, so a
// failure, and a cancel, leaves the previous file as it was (unless that routine writes the target
// in place). Of several failing samples the first in file order is reported. Every thread the
// writer starts has ended when it returns.
void WriteSampleFile(const std::string& fileName, const SampleRequest& r, const SamplingOptions& options = {});

// What WriteSampleFile refuses of the sampling ranges alone, before it touches a file: the same
// RefusedError for the ranges of a file of `curves` curves (one variable) or of a surface.
void CheckSamplingRanges(Page layout, const SampleRange& x, const SampleRange& y, std::size_t curves = 1);

// The threads the writer uses by default: one per core this process may run on, or a single one
// (the plain loop) with one or two cores, where the hand-over would cost more than it brings.
unsigned SamplingThreads();

}  // namespace veltrana
