// SPDX-License-Identifier: GPL-2.0-or-later
// Files of several curves and of typed formulas: the records of a file of R + 1 curves are the
// one-curve files interleaved (record 4 + k(R + 1) + c), derivative curves hold the searches' own
// derivative values, several threads give the plain loop's bytes, and more than ten curves are
// refused before any file is touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analysis/Searches.h"
#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/ListFunctions.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty vector rather
// than an error, so a test should also check the size or content it expects.
Bytes Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Records are six bytes long and counted from 0, so record 3 is bytes 18 to 23. The file must hold
// at least 6 * (n + 1) bytes, since nothing is checked here.
Bytes Record(const Bytes& file, std::size_t n) { return Bytes(file.begin() + 6 * n, file.begin() + 6 * n + 6); }
// Expected values go through the same six-byte form as the file, so comparisons are exact to the
// bit and need no tolerance.
Bytes Encoded(Real6 v) {
  Bytes b(6);
  v.ToBytes(b.data());
  return b;
}

// Fills from A onwards in the order given; coefficients not listed keep their value-initialised
// state. The list must not be longer than Coefficients.
Coefficients Coef(std::initializer_list<Extended> values) {
  Coefficients c{};
  std::size_t i = 0;
  for (const Extended v : values) c[i++] = Real6(v);
  return c;
}

// A derivative of 0 leaves Source at its default and gives the curve itself; 1 or 2 selects that
// order of derivative. H is set in either case, so a test that copies a plain curve and turns it
// into a derivative starts from a step of 0.01.
DiagramCurve Curve(std::uint8_t index, const Coefficients& c, std::uint8_t derivative = 0,
                   const char* formula = nullptr) {
  DiagramCurve d;
  d.Index = index;
  d.C = c;
  if (derivative > 0) d.Source = CurveSource::Derivative;
  d.Order = derivative;
  d.H = Real6(0.01L);
  if (formula) d.TypedFormula = CompileFormula(formula, FormulaVariables::X);
  return d;
}

class CurveListWriterTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.File(name); }

  // The file of one curve alone, through the one-curve request as Diagram makes it.
  Bytes Alone(const DiagramCurve& c, const SampleRange& x, const std::string& name) {
    // Index, coefficients and typed formula are carried over, but not Source, Order or H, so this
    // is a reference for plain curves and not for derivative ones.
    WorkingParameters p = DefaultParameters();
    p.SampleX = x;
    p.CurveIndex = c.Index;
    p.CurveCoefficients = c.C;
    if (c.TypedFormula) p.CurveFormula = c.TypedFormula;
    WriteSampleFile(Page::XY, Path(name), p);
    return Read(Path(name));
  }

  // GoogleTest builds a new fixture for each test, so the tests do not share this object.
  test::TempFolder dir_;
};

TEST_F(CurveListWriterTest, RecordsAreTheOneCurveFilesInterleaved) {
  const SampleRange x{Real6(-2.0L), Real6(2.0L), Real6(0.2f)};
  const std::vector<DiagramCurve> curves = {
      Curve(6, Coef({1, 1, 0})),                              // the sine
      Curve(kCurveFormulaIndex, Coef({2, 3}), 0, "A*X^2-B"),  // a typed formula
      Curve(0, Coef({3, 1, -2, 0, 1})),                       // a cubic
      Curve(kCurveFormulaIndex, Coef({0.5L}), 0, "A*exp(X)/(1+X^2)"),
  };
  // The curve index and coefficients in p stay at their defaults here; the curves to draw come
  // from the CurveDiagram argument.
  WorkingParameters p = DefaultParameters();
  p.SampleX = x;
  WriteSampleFile(Page::XY, Path("four.rlt"), p, CurveDiagram{curves});
  const Bytes four = Read(Path("four.rlt"));

  std::vector<Bytes> alone;
  for (std::size_t c = 0; c < curves.size(); ++c) alone.push_back(Alone(curves[c], x, "alone" + std::to_string(c)));
  // A one-curve file is four header records and one record per sample. Samples lie a quarter of
  // Del apart: 4 / 0.05 is 80 steps, hence 81 samples, 85 records and 510 bytes.
  const std::size_t samples = alone[0].size() / 6 - 4;
  ASSERT_EQ(samples, 81u);
  ASSERT_EQ(four.size(), 6 * (4 + 4 * samples));
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(Record(four, r), Record(alone[0], r));
  EXPECT_EQ(Record(four, 3), Encoded(Real6(3.0L)));  // R: four curves
  // For k = 2 and c = 1, record 4 + 8 + 1 = 13 of the joint file must equal record 6 of the second
  // curve's own file.
  for (std::size_t k = 0; k < samples; ++k)
    for (std::size_t c = 0; c < curves.size(); ++c)
      ASSERT_EQ(Record(four, 4 + k * 4 + c), Record(alone[c], 4 + k)) << "curve " << c << ", sample " << k;
}

TEST_F(CurveListWriterTest, OneCurveListGivesTheOneCurveFile) {
  // The range is not a whole number of steps: 8 / 0.075 is about 106.7, so both ways of writing
  // must also agree on where sampling ends.
  const SampleRange x{Real6(-3.0L), Real6(5.0L), Real6(0.3L)};
  const DiagramCurve sine = Curve(6, Coef({1.5L, 2, 0.5L}));
  WorkingParameters p = DefaultParameters();
  p.SampleX = x;
  WriteSampleFile(Page::XY, Path("list.rlt"), p, CurveDiagram{{sine}});
  EXPECT_EQ(Read(Path("list.rlt")), Alone(sine, x, "alone"));
}

TEST_F(CurveListWriterTest, DerivativeCurvesHoldTheSearchesDerivatives) {
  const SampleRange x{Real6(-1.5L), Real6(1.5L), Real6(0.1L)};
  const DiagramCurve formula = Curve(kCurveFormulaIndex, Coef({1, 2}), 0, "A*sin(B*X)+X^3");
  // The two curves differ in order and, further down, in H (0.01 and 0.05), so mixing up either
  // between them would change the bytes.
  DiagramCurve first = formula, second = formula;
  first.Source = second.Source = CurveSource::Derivative;
  first.Order = 1;
  second.Order = 2;
  second.H = Real6(0.05L);
  WorkingParameters p = DefaultParameters();
  p.SampleX = x;
  WriteSampleFile(Page::XY, Path("d.rlt"), p, CurveDiagram{{first, second}});
  const Bytes d = Read(Path("d.rlt"));
  const CurveEvaluator f = CurveAt(kCurveFormulaIndex, formula.TypedFormula);
  const Real6 step(x.Del * 0.25L);
  Real6 at = x.Min;
  // Two curves take 12 bytes a sample, and the four header records take 24 bytes, the room of two
  // samples. A file of 1476 bytes thus holds 123 - 2 = 121 samples.
  const std::size_t samples = d.size() / 12 - 2;
  ASSERT_GT(samples, 100u);
  for (std::size_t k = 0; k < samples; ++k) {
    ASSERT_EQ(Record(d, 4 + 2 * k), Encoded(FirstDerivative(f, formula.C, at, first.H))) << k;
    ASSERT_EQ(Record(d, 4 + 2 * k + 1), Encoded(SecondDerivative(f, formula.C, at, second.H))) << k;
    // The argument is rounded to Real6 after each addition. Computing it as Min + k * step would
    // round differently and could break the byte comparison.
    at = Real6(at + step);
  }
}

TEST_F(CurveListWriterTest, SeveralThreadsGiveThePlainLoopsBytes) {
  WorkingParameters p = DefaultParameters();
  // A step of 0.000275 over a width of 6 gives about 21800 samples, enough to fill many runs of
  // either size below. The size check guards against a range so short that the work would hardly
  // be divided.
  p.SampleX = {Real6(-3.3L), Real6(2.7L), Real6(0.0011L)};
  const CurveDiagram d{{Curve(6, Coef({1, 3, 0.25L})), Curve(kCurveFormulaIndex, Coef({2}), 1, "A*cos(X)"),
                   Curve(13, Coef({1, 2, 0, -0.5L}))}};
  WriteSampleFile(Page::XY, Path("plain.rlt"), p, d, {.Threads = 1});
  const Bytes plain = Read(Path("plain.rlt"));
  ASSERT_GT(plain.size(), 6u * 3 * 4000);
  // Neither the thread count nor the run length may show in the file: the bytes must match the
  // single-threaded ones wherever the runs begin and end.
  for (const SamplingOptions o : {SamplingOptions{.Threads = 3, .RunSamples = 1000},
                                  SamplingOptions{.Threads = 8, .RunSamples = 778}}) {
    WriteSampleFile(Page::XY, Path("runs.rlt"), p, d, o);
    EXPECT_TRUE(Read(Path("runs.rlt")) == plain) << o.Threads << " threads";
  }
  // A single formula curve too.
  WorkingParameters one = DefaultParameters();
  one.SampleX = p.SampleX;
  one.CurveIndex = kCurveFormulaIndex;
  one.CurveFormula = CompileFormula("A*sin(B*X+C)", FormulaVariables::X);
  one.CurveCoefficients = Coef({1, 3, 0.25L});
  WriteSampleFile(Page::XY, Path("formula.rlt"), one, {.Threads = 1});
  WriteSampleFile(Page::XY, Path("formula-runs.rlt"), one, {.Threads = 4, .RunSamples = 999});
  EXPECT_TRUE(Read(Path("formula.rlt")) == Read(Path("formula-runs.rlt")));
  // Catalogue curve 6 with A, B, C = 1, 3, 0.25 must match the typed A*sin(B*X+C) bit for bit, not
  // just closely.
  one.CurveIndex = 6;
  WriteSampleFile(Page::XY, Path("sine.rlt"), one, {.Threads = 1});
  EXPECT_TRUE(Read(Path("formula.rlt")) == Read(Path("sine.rlt")));
}

TEST_F(CurveListWriterTest, SurfaceFormulaGivesTheCataloguesBytes) {
  WorkingParameters p = DefaultParameters();
  p.SurfaceCoefficients = Coef({1.5L, -2, 0.5L, 3});
  p.SampleX = {Real6(-2.0L), Real6(2.0L), Real6(0.01L)};
  p.SurfaceIndex = 1;  // A cos(B X) + C cos(D Y)
  WriteSampleFile(Page::XYZ, Path("catalogue.rlt"), p, {.Threads = 1});
  p.SurfaceIndex = kSurfaceFormulaIndex;
  // The same expression as catalogue surface 1, typed. Coefficients and ranges stay as they were,
  // so a difference in the bytes can come from the evaluation alone.
  p.SurfaceFormula = CompileFormula("A*cos(B*X)+C*cos(D*Y)", FormulaVariables::XY);
  WriteSampleFile(Page::XYZ, Path("formula.rlt"), p, {.Threads = 1});
  WriteSampleFile(Page::XYZ, Path("formula-runs.rlt"), p, {.Threads = 5, .RunSamples = 500});
  const Bytes catalogue = Read(Path("catalogue.rlt"));
  EXPECT_GT(catalogue.size(), 6u * 8000);
  EXPECT_TRUE(Read(Path("formula.rlt")) == catalogue);
  EXPECT_TRUE(Read(Path("formula-runs.rlt")) == catalogue);
}

TEST_F(CurveListWriterTest, MoreThanTenCurvesAreRefusedBeforeAnyFileIsTouched) {
  WorkingParameters p = DefaultParameters();
  CurveDiagram d;
  // Eleven is one above the limit and ten is exactly on it, so both sides of the boundary are
  // tested.
  d.Curves.assign(11, Curve(6, Coef({1, 1})));
  EXPECT_THROW(WriteSampleFile(Page::XY, Path("eleven.rlt"), p, d), RefusedError);
  EXPECT_FALSE(std::filesystem::exists(Path("eleven.rlt")));
  d.Curves.resize(10);
  WriteSampleFile(Page::XY, Path("ten.rlt"), p, d);
  EXPECT_EQ(Record(Read(Path("ten.rlt")), 3), Encoded(Real6(9.0L)));
  // The diagram's own limit says so in words, and keeps its ten curves.
  try {
    // WithCurve throws before the assignment takes place, which is why d still holds ten curves
    // afterwards. If it did not throw, FAIL would record the failure and leave the test at once.
    d = WithCurve(d, p, Curve(6, Coef({1})));
    FAIL() << "an eleventh curve was added";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(),
                 "The diagram already shows 10 curves, the most it can hold, so this curve was not added. "
                 "Press Diagram to start again from the selected curve alone.");
  }
  EXPECT_EQ(d.Curves.size(), 10u);
}

TEST_F(CurveListWriterTest, AFailingCurveKeepsTheOldFile) {
  WorkingParameters p = DefaultParameters();
  const CurveDiagram d{{Curve(6, Coef({1, 1})), Curve(kCurveFormulaIndex, Coef({}), 0, "1/X")}};
  // The step is 0.25, so x runs -1, -0.75, -0.5, -0.25, 0. These are exact in binary, so the fifth
  // sample is exactly 0, and 1/X fails after four samples that can be computed.
  p.SampleX = {Real6(-1.0L), Real6(1.0L), Real6(1.0L)};  // x = 0 is sampled
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the writer is called on the same path.
  std::ofstream(Path("old.rlt"), std::ios::binary).write("old", 3);
  EXPECT_THROW(WriteSampleFile(Page::XY, Path("old.rlt"), p, d), FloatZeroDivide);
  EXPECT_EQ(Read(Path("old.rlt")), (Bytes{'o', 'l', 'd'}));
}

}  // namespace
}  // namespace veltrana
