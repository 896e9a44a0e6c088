// SPDX-License-Identifier: GPL-2.0-or-later
// The diagram of page XY as one value: a curve added to a copy leaves the original whole, a full
// diagram refuses an eleventh, an opened file's curves are numbered and not sampled again, and the
// sample request takes the diagram's curves in order.
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>

#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/SampleRequests.h"
#include "functions/ListFunctions.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

WorkingParameters Sine() {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = 6;
  p.CurveCoefficients[1] = Real6(2.0L);
  return p;
}

TEST(CurveDiagramTest, AddingACurveMakesANewValue) {
  const WorkingParameters p = Sine();
  const CurveDiagram one = StartDiagram(p);
  ASSERT_EQ(one.Curves.size(), 1u);
  const CurveDiagram two = WithCurve(one, p, SelectedCurve(p, 1));
  EXPECT_EQ(one.Curves.size(), 1u);
  ASSERT_EQ(two.Curves.size(), 2u);
  EXPECT_EQ(two.Curves[0].Source, CurveSource::Catalogue);
  EXPECT_EQ(two.Curves[1].Source, CurveSource::Derivative);
  EXPECT_EQ(two.Curves[1].Order, 1);
  EXPECT_EQ(two.Names(), (std::vector<std::string>{"Y=Asin(BX+C)", "(Y=Asin(BX+C))'"}));
  EXPECT_EQ(two.Curves[1].C[1].Value(), 2.0);
}

TEST(CurveDiagramTest, TheFormulaEntryIsAFormulaCurve) {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = kCurveFormulaIndex;
  p.CurveFormula = CompileFormula("X^2", FormulaVariables::X);
  EXPECT_EQ(SelectedCurve(p).Source, CurveSource::Formula);
  EXPECT_EQ(SelectedCurve(p, 2).Name, "(Y=X^2)''");
}

TEST(CurveDiagramTest, AFullDiagramRefusesAndStaysWhole) {
  const WorkingParameters p = Sine();
  CurveDiagram d = StartDiagram(p);
  for (int i = 1; i < kMaxDiagramCurves; ++i) d = WithCurve(d, p, SelectedCurve(p));
  ASSERT_EQ(d.Curves.size(), 10u);
  const CurveDiagram before = d;
  EXPECT_THROW(d = WithCurve(d, p, SelectedCurve(p)), RefusedError);
  EXPECT_EQ(d.Names(), before.Names());
  EXPECT_EQ(d.Curves.size(), 10u);
}

TEST(CurveDiagramTest, AnOpenedFilesCurvesAreNumberedAndNotSampledAgain) {
  test::TempFolder dir;
  const WorkingParameters p = Sine();
  const CurveDiagram three = WithCurve(WithCurve(StartDiagram(p), p, SelectedCurve(p, 1)), p, SelectedCurve(p, 2));
  WriteSampleFile(Page::XY, dir.File("three.rlt"), p, three);
  const CurveDiagram opened = OpenedFileDiagram(dir.File("three.rlt"));
  ASSERT_EQ(opened.Curves.size(), 3u);
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(opened.Curves[static_cast<std::size_t>(c)].Source, CurveSource::FileColumn);
    EXPECT_EQ(opened.Curves[static_cast<std::size_t>(c)].Column, c);
    EXPECT_TRUE(opened.Curves[static_cast<std::size_t>(c)].Name.empty());
  }
  EXPECT_FALSE(opened.Resamplable());
  EXPECT_THROW(SampleRequestFor(Page::XY, p, opened), RefusedError);
  // A curve added to it starts again from the selected curve.
  EXPECT_EQ(WithCurve(opened, p, SelectedCurve(p, 1)).Names(), (std::vector<std::string>{"Y=Asin(BX+C)", "(Y=Asin(BX+C))'"}));
  // A file that cannot be read has no curves.
  EXPECT_TRUE(OpenedFileDiagram(dir.File("missing.rlt")).Curves.empty());
  std::ofstream(dir.File("short.rlt"), std::ios::binary).write("abc", 3);
  EXPECT_TRUE(OpenedFileDiagram(dir.File("short.rlt")).Curves.empty());
}

TEST(CurveDiagramTest, AnIntegralIsSampledAsARunningIntegral) {
  DiagramCurve integral = SelectedCurve(Sine());
  integral.Source = CurveSource::Integral;
  integral.Order = 1;
  const FileCurve f = FileCurveOf(integral);
  EXPECT_TRUE(f.Integrated);
  EXPECT_FALSE(f.Derived);
  // One step of sin 2x over a range of 10: (1 - cos 1) / 2.
  EXPECT_NEAR(static_cast<double>(f.Integrated(f.Function, f.C, 0, 0.5L, 10)), (1 - std::cos(1.0)) / 2, 1e-12);
}

TEST(CurveDiagramTest, TheRequestTakesTheCurvesInOrderOnPageXYOnly) {
  const WorkingParameters p = Sine();
  const CurveDiagram two = WithCurve(StartDiagram(p), p, SelectedCurve(p, 2));
  EXPECT_EQ(SampleRequestFor(Page::XY, p, two).Curves.size(), 2u);
  EXPECT_TRUE(SampleRequestFor(Page::XYZ, p, two).Curves.empty());
  EXPECT_TRUE(SampleRequestFor(Page::XY, p).Curves.empty());
}

}  // namespace
}  // namespace veltrana
