// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/SampleRequests.h"

namespace veltrana {

SampleRequest SampleRequestFor(Page page, const WorkingParameters& p) {
  SampleRequest r;
  r.Layout = page;
  r.FunctionIndex = page == Page::XY ? p.CurveIndex : p.SurfaceIndex;
  r.FunctionCoefficients = page == Page::XY ? p.CurveCoefficients : p.SurfaceCoefficients;
  r.X = p.SampleX;
  r.Y = p.SampleY;
  return r;
}

void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p,
                     const SamplingOptions& options) {
  WriteSampleFile(fileName, SampleRequestFor(page, p), options);
}

}  // namespace veltrana
