// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/Parameters.h"

#include "core/PictureSize.h"
#include "engine/Pipeline.h"

namespace veltrana {

// Both default formulas are compiled on every call, so a default text that does not parse would
// throw from here, and from Params() on its first use.
WorkingParameters DefaultParameters() {
  WorkingParameters p;
  p.AxisX = {Real6(-3.0L), Real6(3.0L), Real6(1.0L)};
  p.AxisY = {Real6(-3.0L), Real6(3.0L), Real6(1.0L)};
  p.AxisZ = {Real6(-6.0L), Real6(6.0L), Real6(2.0L)};
  p.CurveCoefficients[0] = Real6(1.0L);
  p.CurveCoefficients[1] = Real6(1.0L);
  p.SurfaceCoefficients[0] = Real6(1.0L);
  p.SurfaceCoefficients[1] = Real6(1.0L);
  p.SurfaceCoefficients[2] = Real6(1.0L);
  p.SampleX = {Real6(-2.0L), Real6(2.0L), Real6(0.2L)};
  p.SampleY = {Real6(-2.0L), Real6(2.0L), Real6(0.2L)};
  p.SearchMin = Real6(-2.0L);
  p.SearchMax = Real6(2.0L);
  p.XError = Real6(0.01L);
  p.YError = Real6(0.01L);
  p.CurveFormula = CompileFormula(kDefaultCurveFormula, FormulaVariables::X);
  p.SurfaceFormula = CompileFormula(kDefaultSurfaceFormula, FormulaVariables::XY);
  return p;
}

WorkingParameters StartedParameters() {
  WorkingParameters p = DefaultParameters();
  p.ThePanes = ComputePanes(kPictureWidth, kPictureHeight);
  p.SectionX = p.SampleX.Min;
  p.SectionY = p.SampleY.Min;
  return p;
}

// Built on the first call and shared by reference, so a change made by one caller is seen by the
// others. It starts from DefaultParameters(), not StartedParameters(), so the panes still have to
// be computed before a diagram is drawn from it.
WorkingParameters& Params() {
  static WorkingParameters params = DefaultParameters();
  return params;
}

}  // namespace veltrana
