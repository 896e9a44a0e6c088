// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/SampleRequests.h"

#include "engine/DiagramCurves.h"

namespace veltrana {

// Gathers the function, coefficients and ranges a page needs into a SampleRequest and passes it to
// the sample file writer. The overload taking a diagram extends the plain request with the
// diagram's curves, and each WriteSampleFile here builds the matching request first.
SampleRequest SampleRequestFor(Page page, const WorkingParameters& p) {
  SampleRequest r;
  r.Layout = page;
  r.FunctionIndex = page == Page::XY ? p.CurveIndex : p.SurfaceIndex;
  r.FunctionCoefficients = page == Page::XY ? p.CurveCoefficients : p.SurfaceCoefficients;
  r.FunctionFormula = page == Page::XY ? p.CurveFormula : p.SurfaceFormula;
  r.X = p.SampleX;
  r.Y = p.SampleY;
  return r;
}

SampleRequest SampleRequestFor(Page page, const WorkingParameters& p, const CurveDiagram& diagram) {
  SampleRequest r = SampleRequestFor(page, p);
  if (page == Page::XY)
    for (const DiagramCurve& c : diagram.Curves) r.Curves.push_back(FileCurveOf(c));
  return r;
}

void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p,
                     const SamplingOptions& options) {
  // With the file name first and a request second, this call selects the writer's own overload
  // instead of recursing.
  WriteSampleFile(fileName, SampleRequestFor(page, p), options);
}

void WriteSampleFile(Page page, const std::string& fileName, const WorkingParameters& p, const CurveDiagram& diagram,
                     const SamplingOptions& options) {
  WriteSampleFile(fileName, SampleRequestFor(page, p, diagram), options);
}

}  // namespace veltrana
