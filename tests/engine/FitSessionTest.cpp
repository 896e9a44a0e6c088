// SPDX-License-Identifier: GPL-2.0-or-later
// The fit dialog's logic without widgets: the request its choices make, the bound boxes, the texts
// of a result, and what a result does to the window's model: Use these coefficients inside and
// outside the grid's range, the fitted curve over the points, the residuals view and back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/FitCommands.h"
#include "engine/FitSession.h"
#include "engine/WindowCommands.h"
#include "engine/WindowHistory.h"
#include "functions/FormulaParser.h"
#include "functions/ListFunctions.h"

namespace veltrana {
namespace {

// Returns the set as shared and const, so a test can hold one object in several places and ask
// whether the program handed on that very object: comparing two of these pointers compares
// addresses, not names or numbers. Callers pass as many y as x.
std::shared_ptr<const MeasuredData> Points(const std::string& name, std::vector<Extended> x, std::vector<Extended> y) {
  auto d = std::make_shared<MeasuredData>();
  d->Name = name;
  d->X = std::move(x);
  d->Y = std::move(y);
  return d;
}

// Shared by the tests below and never changed by them. The first X is 0 on purpose of the
// residuals test, which needs one point where ln(X) has no value.
const auto kPoints = Points("decay.txt", {0, 1, 2, 3}, {2, 1.2L, 0.7L, 0.45L});

// A result of A and C fitted (B held): A = 2.5 +- 0.01, C = -0.125 +- 0.0005.
FitResult FittedAc(Extended a = 2.5L, Extended c = -0.125L) {
  FitResult r;
  r.Values = {a, 7, c, 0, 0, 0, 0, 0, 0, 0};
  // Bit i stands for coefficient i, with A at bit 0, so 0b101 is A and C. B's value of 7 is what
  // the fit held it at, and its standard error stays 0.
  r.Fitted = 0b101;
  r.StandardErrors = {0.01L, 0, 0.0005L, 0, 0, 0, 0, 0, 0, 0};
  r.Rss = 0.0625L;
  r.Points = 12;
  // 12 points less 2 fitted coefficients. The weighted case below relies on it: 0.0625 / 10 gives
  // its reduced chi-square of 0.00625.
  r.Dof = 10;
  r.RSquared = 0.998L;
  r.Iterations = 7;
  // A 2 x 2 matrix in one flat list, with a row and a column for each fitted coefficient, A and C,
  // and none for the held B.
  r.Correlation = {1, -0.5L, -0.5L, 1};
  return r;
}

// Filled in by hand instead of through OfferFit, so the tests of choices and requests depend on no
// function or grid. Uses marks A, B and C, and Start gives them 1, 2 and 3.
FitOffer OfferOfTwo() {
  FitOffer o;
  o.Data = {kPoints, Points("other.txt", {1, 2}, {3, 4})};
  o.Start = {1, 2, 3, 0, 0, 0, 0, 0, 0, 0};
  o.Uses = 0b111;
  return o;
}

// A window with the points in its diagram, on page XY, the exponential A*exp(B*X) selected.
WindowState WithPoints() {
  WindowState s = StartedWindow();
  s.Params.CurveIndex = 2;
  // The diagram is started from these parameters, so the curve index has to be set first. The
  // tests rely on the selected exponential being the front curve and on kPoints being the one data
  // set.
  s.Diagram = StartDiagram(s.Params);
  return DataOpened(s, kPoints, false);
}

TEST(FitSessionTest, TheChoicesStartWithTheUsedCoefficientsAndMakeTheRequest) {
  const FitOffer o = OfferOfTwo();
  FitChoices c = o.FirstChoices();
  EXPECT_EQ(c.DataSet, 0u);
  EXPECT_EQ(c.Vary, 0b111);
  // Unticks C, which the first choices had ticked because the offer's Uses holds it. The starts
  // must still reach the request whole, since the model needs C's value even when it is held.
  c.Vary = 0b011;
  c.Low[0] = -1;
  c.High[1] = 5;
  c.Low[2] = 100;  // C is not varied: its bound is not asked for
  const FitRequest r = o.Request(c);
  EXPECT_EQ(r.Vary, 0b011);
  EXPECT_EQ(r.Start, o.Start);
  EXPECT_EQ(r.Bounds[0].Low, -1);
  // A box left empty becomes an infinity on its own side, so a bound on one side is enough: A gets
  // -1 to +inf, B gets -inf to 5.
  EXPECT_TRUE(std::isinf(r.Bounds[0].High) && r.Bounds[0].High > 0);
  EXPECT_TRUE(std::isinf(r.Bounds[1].Low) && r.Bounds[1].Low < 0);
  EXPECT_EQ(r.Bounds[1].High, 5);
  EXPECT_TRUE(std::isinf(r.Bounds[2].Low));
}

TEST(FitSessionTest, RequestsThatCannotBeMadeAreRefusedWithTheirReason) {
  const FitOffer o = OfferOfTwo();
  struct Case {
    const char* Name;
    FitChoices Choices;
    std::string Message;
  };
  FitChoices none = o.FirstChoices();
  none.Vary = 0;
  FitChoices third = o.FirstChoices();
  // Data sets are counted from 0 and the offer has two, so 2 is the first index past the end.
  third.DataSet = 2;
  FitChoices crossed = o.FirstChoices();
  // Either bound would do alone; together they leave no value for B. B is ticked in the first
  // choices, so its bounds do count here, unlike those of an unticked coefficient.
  crossed.Low[1] = 3;
  crossed.High[1] = 2;
  const Case cases[] = {
      {"nothing ticked", none, "Tick at least one coefficient to vary"},
      {"no such data", third, kNoDataToFitText},
      {"low above high", crossed, "The low bound of B lies above its high bound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      (void)o.Request(c.Choices);
      // Reached when no exception came. It records the failure and lets the loop go on to the next
      // case, and the catch below can then compare the message, which a plain check for the
      // exception type would not do.
      ADD_FAILURE() << "not refused";
    } catch (const RefusedError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
  EXPECT_EQ(o.DataName(1), "other.txt");
  FitOffer unnamed = o;
  unnamed.Data[1] = Points("", {1}, {2});
  // A set without a name is called by its place counted from 1, so index 1 reads as Data 2.
  EXPECT_EQ(unnamed.DataName(1), "Data 2");
  FitOffer empty;
  EXPECT_FALSE(empty.HasData());
  EXPECT_THROW((void)empty.Request(empty.FirstChoices()), RefusedError);
  EXPECT_NE(std::string(kNoDataToFitText).find("File > Open Data..."), std::string::npos);
}

TEST(FitSessionTest, BoundBoxesHoldANumberOrNothing) {
  struct Case {
    const char* Text;
    std::optional<Extended> Bound;
  };
  // Blanks alone count as an empty box and mean no bound, which is not the same as a bound of 0.
  // The comparison is exact, so 0.1 has to be read at the full precision of Extended; a detour
  // through double would change it wherever Extended is wider.
  const Case good[] = {{"", std::nullopt}, {"   ", std::nullopt}, {"1.5", 1.5L},
                       {" -2e3 ", -2000},   {"+3", 3},              {"0.1", 0.1L}};
  for (const Case& c : good) {
    SCOPED_TRACE(c.Text);
    EXPECT_EQ(ParseBoundText(c.Text, "Low A"), c.Bound);
  }
  // The whole text must be one finite number: a decimal comma, a trailing letter and a lone sign
  // are refused, and so are nan, which compares false with every value, and 1e99999, which is
  // beyond the range even of an 80-bit extended.
  for (const char* bad : {"1,5", "abc", "1.5x", "nan", "-", "1e99999"}) {
    SCOPED_TRACE(bad);
    try {
      (void)ParseBoundText(bad, "High C");
      ADD_FAILURE() << "taken";
    } catch (const ConvertError& e) {
      // The message starts with the box's label, handed in as the second argument, and quotes the
      // text as typed, so the user can tell which of the many boxes to correct.
      EXPECT_EQ(std::string(e.what()), "High C: '" + std::string(bad) + "' is not a valid floating point value");
    }
  }
}

TEST(FitSessionTest, TheTableHoldsTheFittedCoefficientsWithTheirErrors) {
  FitResult r = FittedAc();
  // The error is a hundredth of the value, hence 1%. Both numbers carry more digits than the table
  // shows: the tail is rounded away and no zeros are left at the end.
  r.Values[0] = 1234.567890123L;
  r.StandardErrors[0] = 12.34567890123L;
  const std::vector<FitTableRow> rows = FitTableRows(r);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Letter, "A");
  EXPECT_EQ(rows[0].Value, "1234.56789");
  EXPECT_EQ(rows[0].StandardError, "12.3456789");
  EXPECT_EQ(rows[0].RelativeError, "1%");
  // The second row is C, not B: rows exist for the bits set in Fitted, so a row's index is not the
  // coefficient's index.
  EXPECT_EQ(rows[1].Letter, "C");
  EXPECT_EQ(rows[1].Value, "-0.125");
  EXPECT_EQ(rows[1].StandardError, "0.0005");
  // 0.0005 / 0.125 = 0.004. The size of the value is used, so a negative coefficient still has a
  // positive relative error.
  EXPECT_EQ(rows[1].RelativeError, "0.4%");
  EXPECT_EQ(rows[1].Spoken, "C = -0.125, standard error 0.0005, relative error 0.4%");

  // A relative error would divide by this 0. The cell shows a dash instead, and the spoken text
  // puts the reason into words.
  r.Values[2] = 0;
  EXPECT_EQ(FitTableRows(r)[1].RelativeError, "-");
  EXPECT_EQ(FitTableRows(r)[1].Spoken, "C = 0, standard error 0.0005, relative error none, the value is 0");
}

TEST(FitSessionTest, TheFiguresTellTheChiSquareOnlyForWeightedFits) {
  FitResult r = FittedAc();
  const std::vector<std::string> plain{"Residual sum of squares: 0.0625", "Degrees of freedom: 10", "R^2: 0.998",
                                       "Iterations: 7"};
  EXPECT_EQ(FitFigureLines(r), plain);
  r.Weighted = true;
  r.ReducedChiSquare = 0.00625L;
  const std::vector<std::string> weighted{"Residual sum of squares: 0.0625", "Degrees of freedom: 10",
                                          "Reduced chi-square: 0.00625", "R^2: 0.998", "Iterations: 7"};
  EXPECT_EQ(FitFigureLines(r), weighted);

  const std::vector<std::vector<std::string>> cells{{"1.0000", "-0.5000"}, {"-0.5000", "1.0000"}};
  EXPECT_EQ(FitCorrelationCells(r), cells);
  // Without a matrix the result is an empty table, even though two coefficients are still marked
  // as fitted.
  r.Correlation.clear();
  EXPECT_TRUE(FitCorrelationCells(r).empty());
}

TEST(FitSessionTest, AFailureTellsItsReasonAndTheBestSumOfSquares) {
  EXPECT_EQ(FitFailureText(FitFailed("The fit did not converge in 200 iterations", 1.5L)),
            "The fit failed: The fit did not converge in 200 iterations\nBest residual sum of squares: 1.5");
  // NaN stands for no best sum of squares, as when the model fails before any sum exists. The
  // second line is then left out altogether instead of printing NaN.
  EXPECT_EQ(FitFailureText(FitFailed("The model faults at the start", NAN)),
            "The fit failed: The model faults at the start");
}

TEST(FitSessionTest, TheModelIsTheSelectedCurveOrFormulaWithTheGridAsItsStart) {
  WorkingParameters p = StartedParameters();
  p.CurveIndex = 2;  // A exp(BX)
  // 1.5 and -0.25 are sums of few powers of two, so they pass through Real6 unchanged and the
  // starts below can be compared exactly.
  p.CurveCoefficients[0] = Real6(1.5L);
  p.CurveCoefficients[1] = Real6(-0.25L);
  const FitOffer o = OfferFit(p, {kPoints});
  EXPECT_EQ(FitModelText(o.Model), "Y=A*exp(B*X)");
  EXPECT_EQ(o.Uses, 0b11);
  EXPECT_EQ(o.Start[0], 1.5L);
  EXPECT_EQ(o.Start[1], -0.25L);
  EXPECT_EQ(o.FirstChoices().Vary, 0b11);

  p.CurveIndex = kCurveFormulaIndex;
  p.CurveFormula = CompileFormula("A*X^2+C", FormulaVariables::X);
  const FitOffer typed = OfferFit(p, {kPoints});
  EXPECT_EQ(FitModelText(typed.Model), "Y=A*X^2+C");
  // Uses comes from the letters the formula contains: A and C give bits 0 and 2, and the missing B
  // leaves bit 1 clear.
  EXPECT_EQ(typed.Uses, 0b101);
  // The index still says that a typed formula is selected, but there is none to fit, so the offer
  // is refused instead of falling back to another curve.
  p.CurveFormula.reset();
  EXPECT_THROW((void)OfferFit(p, {kPoints}), RefusedError);
}

TEST(FitSessionTest, TheDiagramsDataSetsAreOffered) {
  const WindowState s = WithPoints();
  const auto sets = DiagramDataSets(s.Diagram);
  ASSERT_EQ(sets.size(), 1u);
  // Compares pointers: the offer hands on the diagram's own data set, not a copy with equal
  // numbers.
  EXPECT_EQ(sets[0], kPoints);
  EXPECT_TRUE(DiagramDataSets(StartedWindow().Diagram).empty());
}

TEST(FitSessionTest, UseTheseCoefficientsPutsTheFittedValuesIntoTheGridAsOneStep) {
  const WindowState s = WithPoints();
  const WorkingParameters read = s.Params;
  // 1000 is the grid's end and still inside; 0.1 is held as the grid holds it, in single precision.
  const WindowState after = CoefficientsUsed(s, read, FittedAc(1000, 0.1L));
  EXPECT_EQ(after.Params.CurveCoefficients[0], Real6(1000.0L));
  EXPECT_EQ(after.Params.CurveCoefficients[2], Real6(static_cast<Extended>(0.1f)));
  // Guards the line above: Real6 is fine enough to tell 0.1 from 0.1 rounded to single precision,
  // so that check would notice if the rounding were skipped.
  EXPECT_FALSE(after.Params.CurveCoefficients[2] == Real6(0.1L));
  // B was not fitted: it keeps the grid's value, not the result's.
  EXPECT_EQ(after.Params.CurveCoefficients[1], read.CurveCoefficients[1]);
  // The values go into the grid and no curve is added; drawing the fit is the separate work of
  // FitCurveAdded.
  EXPECT_EQ(after.Diagram.Curves.size(), s.Diagram.Curves.size());
  EXPECT_EQ(after.Diagram.Data.size(), 1u);
  EXPECT_FALSE(SameWindow(s, after));

  WindowHistory h;
  h.Record(s, after);
  ASSERT_TRUE(h.CanUndo());
  const auto back = h.Undo(after);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Params.CurveCoefficients, read.CurveCoefficients);
}

TEST(FitSessionTest, TheGridTakesWhatItsCellsHoldBeyondTheSteppingRange) {
  const WindowState s = WithPoints();
  // Certified fits beyond the stepping keys' -1000..1000: Thurber's A, Bennett5's A, and values
  // near the cells' single-precision limit.
  struct Case {
    Extended A, C;
  };
  const Case cases[] = {{1288.1L, 1}, {-2523.5L, 1}, {1, 3.4e38L}, {-3.4e38L, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.A));
    // The last argument turns a fitted value into what the grid holds. Dividing by 4 makes its
    // effect visible: 1288.1 must arrive as 322.025 and 3.4e38 as 8.5e37, so the range is judged
    // on the fitted value and the result is taken from the function.
    const WindowState after = CoefficientsUsed(s, s.Params, FittedAc(c.A, c.C), [](Extended v) { return Real6(v / 4); });
    EXPECT_EQ(after.Params.CurveCoefficients[0], Real6(c.A / 4));
    EXPECT_EQ(after.Params.CurveCoefficients[2], Real6(c.C / 4));
  }
  // Without that argument a value is held in single precision, so the expected number goes through
  // float too.
  EXPECT_EQ(CoefficientsUsed(s, s.Params, FittedAc(1288.1L)).Params.CurveCoefficients[0],
            Real6(static_cast<Extended>(1288.1f)));
}

TEST(FitSessionTest, AValueTheCellsCannotHoldIsRefusedNamingItsCoefficient) {
  const WindowState s = WithPoints();
  struct Case {
    Extended A, C;
    std::string Message;
  };
  // These are the limits of a finite single-precision number, to ten digits.
  const std::string range = "the grid takes -3.402823466e+38 to 3.402823466e+38";
  // In each case the other coefficient is a harmless 1, so the message has to name the one at
  // fault. NaN needs its own case because it is neither below the low limit nor above the high
  // one, and two such comparisons alone would let it pass.
  const Case cases[] = {
      {3.5e38L, 1, "Coefficients A: '3.5e+38' is out of range; " + range},
      {1, -1e300L, "Coefficients C: '-1e+300' is out of range; " + range},
      {1, NAN, "Coefficients C: 'NaN' is out of range; " + range},
      {INFINITY, 1, "Coefficients A: 'inf' is out of range; " + range},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    try {
      (void)CoefficientsUsed(s, s.Params, FittedAc(c.A, c.C));
      ADD_FAILURE() << "not refused";
    } catch (const RefusedError& e) {
      EXPECT_EQ(std::string(e.what()), c.Message);
    }
  }
}

// Misra1a's fit, B held by the grid's four decimals: the grid departs from the fit and says so.
struct DepartureCase {
  const char* Name;
  Extended A, StdErrA, HeldA, C, StdErrC, HeldC;
  // Empty when the grid is close enough to the fit that nothing need be said.
  std::string Text;
};
// A departure is told when it exceeds a tenth of the standard error. In the third case C is off by
// about 0.00005 against a tenth of 0.000000728. In the last, A's error of 0 leaves no allowance,
// so 0.00001 is told, and C is off by 0.00005 against 0.00001.
const DepartureCase kDepartureCases[] = {
    {"held to the last digit", 2.5L, 0.01L, 2.5L, -0.125L, 0.0005L, -0.125L, ""},
    // 0.00004 off is less than a tenth of 0.0005.
    {"within a tenth of the error", 2.5L, 0.01L, 2.5L, -0.12504L, 0.0005L, -0.125L, ""},
    {"more than a tenth of the error", 238.942L, 2.707L, 238.942L, 0.000550156430L, 0.00000728L, 0.0006L,
     "The grid holds C as 0.0006 (fitted 0.00055015643); the curve \"Fit to decay.txt\" keeps the fitted values."},
    {"both, an exact fit's error 0", 1.00001L, 0, 1, 0.12345L, 0.0001L, 0.1235L,
     "The grid holds A as 1 (fitted 1.00001) and C as 0.1235 (fitted 0.12345); the curve \"Fit to decay.txt\" "
     "keeps the fitted values."},
};

TEST(FitSessionTest, TheDialogTellsWhereTheGridDepartsFromTheFit) {
  for (const DepartureCase& c : kDepartureCases) {
    SCOPED_TRACE(c.Name);
    FitResult r = FittedAc(c.A, c.C);
    r.StandardErrors[0] = c.StdErrA;
    r.StandardErrors[2] = c.StdErrC;
    Coefficients held{};
    // The held values go through float as in the grid. That rounding must not count as a departure
    // by itself: 238.942 moves by less than 0.00001, far below a tenth of its error of 2.707.
    held[0] = Real6(static_cast<Extended>(static_cast<float>(c.HeldA)));
    held[1] = Real6(123.0L);  // not fitted: never named
    held[2] = Real6(static_cast<Extended>(static_cast<float>(c.HeldC)));
    EXPECT_EQ(GridDepartureText(GridDepartures(r, held), FitCurveName(kPoints->Name)), c.Text);
  }
}

TEST(FitSessionTest, TheFittedCurveCarriesTheFittedValuesNotTheGrids) {
  const WindowState s = WithPoints();
  const FitResult r = FittedAc(238.942L, 0.000550156430L);
  const DiagramCurve fitted = FittedCurve(s.Params, r, kPoints->Name);
  EXPECT_EQ(fitted.C[0], Real6(238.942L));
  EXPECT_EQ(fitted.C[2], Real6(0.000550156430L));
  // What the grid holds is another number, and Use these coefficients leaves the curve as it is.
  const WindowState drawn = FitCurveAdded(s, s.Params, fitted);
  const WindowState used = CoefficientsUsed(drawn, drawn.Params, r, [](Extended v) {
    // Mimics a grid of four decimals: 0.00055015643 becomes 5.5015643, rounds to 6 and comes back
    // as 0.0006.
    return Real6(static_cast<Extended>(static_cast<float>(std::round(v * 10000) / 10000)));
  });
  EXPECT_EQ(used.Params.CurveCoefficients[2], Real6(static_cast<Extended>(0.0006f)));
  EXPECT_EQ(used.Diagram.Curves.back().Name, "Fit to decay.txt");
  EXPECT_EQ(used.Diagram.Curves.back().C[2], Real6(0.000550156430L));
  // Shows that the two numbers really differ here; if they were equal, the check of the curve
  // above would prove nothing.
  EXPECT_FALSE(used.Diagram.Curves.back().C[2] == used.Params.CurveCoefficients[2]);
}

TEST(FitSessionTest, TheDialogOffersTheRowsTheModelReads) {
  WorkingParameters p = StartedParameters();
  p.CurveIndex = 2;  // A exp(BX): A and B
  FitOffer o = OfferFit(p, {kPoints});
  EXPECT_EQ(o.Shown(), 0b11);
  EXPECT_EQ(o.Fixed, 0);
  // The polynomial of degree 3 reads A (its degree, never varied) and B..E.
  p.CurveIndex = 0;
  // The degree has to be set before the offer is made, because it decides what the model reads:
  // degree 3 has four terms, in B to E, which are bits 1 to 4. A itself becomes Fixed, shown in
  // the dialog but not offered to vary.
  p.CurveCoefficients[0] = Real6(3.0L);
  o = OfferFit(p, {kPoints});
  EXPECT_EQ(o.Uses, 0b11110);
  EXPECT_EQ(o.Fixed, 0b1);
  EXPECT_EQ(o.Shown(), 0b11111);
  EXPECT_EQ(o.FirstChoices().Vary, 0b11110);
  p.CurveIndex = kCurveFormulaIndex;
  p.CurveFormula = CompileFormula("J*X+C", FormulaVariables::X);
  o = OfferFit(p, {kPoints});
  // J is the tenth letter, so bit 9, and C is bit 2. X is the variable and takes no bit.
  EXPECT_EQ(o.Shown(), (1u << 9) | 0b100);
  EXPECT_EQ(o.Fixed, 0);
}

TEST(FitSessionTest, TheFittedCurveIsDrawnOverThePointsAndAFitAgainReplacesIt) {
  const WindowState s = WithPoints();
  const DiagramCurve fitted = FittedCurve(s.Params, FittedAc(), kPoints->Name);
  EXPECT_EQ(fitted.Name, "Fit to decay.txt");
  EXPECT_EQ(fitted.Source, CurveSource::Catalogue);
  EXPECT_EQ(fitted.Index, 2);
  EXPECT_EQ(fitted.C[0], Real6(2.5L));
  EXPECT_EQ(fitted.C[1], Real6(7.0L));  // the fit's start of B, held
  EXPECT_EQ(fitted.C[2], Real6(-0.125L));

  const WindowState once = FitCurveAdded(s, s.Params, fitted);
  ASSERT_EQ(once.Diagram.Curves.size(), s.Diagram.Curves.size() + 1);
  EXPECT_EQ(once.Diagram.Curves.back().Name, "Fit to decay.txt");
  EXPECT_EQ(once.Diagram.Data.size(), 1u);
  EXPECT_EQ(once.Diagram.Names().back(), "Fit to decay.txt");

  // A second fit to data of the same name, now with A = 3. The count must stay as it was and the
  // last curve must carry the new A, so repeated fits do not use up the diagram's room.
  const WindowState twice = FitCurveAdded(once, once.Params, FittedCurve(once.Params, FittedAc(3), kPoints->Name));
  ASSERT_EQ(twice.Diagram.Curves.size(), once.Diagram.Curves.size());
  EXPECT_EQ(twice.Diagram.Curves.back().C[0], Real6(3.0L));
}

TEST(FitSessionTest, TheResidualsAreTheMeasuredYLessTheFittedModel) {
  // y = A*X + B with A = 2, B = 1 fitted; ln(X) faults at X = 0, which leaves that point out.
  FitResult r;
  r.Values = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  r.Fitted = 0b11;
  const auto line = FitModel::OfFormula(CompileFormula("A*X+B", FormulaVariables::X));
  // The model is y = 2x + 1, giving 1, 3, 5 and 7 at the four points; the residuals are the
  // measured y less these, the first being 2 - 1 = 1.
  const auto residuals = FitResidualPoints(line, r, *kPoints);
  EXPECT_EQ(residuals->Name, "Residuals of decay.txt");
  EXPECT_EQ(residuals->X, kPoints->X);
  const std::vector<Extended> expected{2 - 1.0L, 1.2L - 3, 0.7L - 5, 0.45L - 7};
  // Stops the test on a wrong size, since the loop below indexes both lists by the expected count.
  ASSERT_EQ(residuals->Y.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(residuals->Y[i], expected[i], 1e-15L) << i;

  const auto logarithm = FitModel::OfFormula(CompileFormula("A*ln(X)", FormulaVariables::X));
  const auto some = FitResidualPoints(logarithm, r, *kPoints);
  EXPECT_EQ(some->X, (std::vector<Extended>{1, 2, 3}));
  // With X = 0 left out, index 1 belongs to X = 2, whose measured y is 0.7. X and Y must lose the
  // same point, or the rest would pair up wrongly.
  EXPECT_NEAR(some->Y[1], 0.7L - 2 * std::log(2.0L), 1e-15L);
}

TEST(FitSessionTest, TheResidualsViewIsAStateToSwitchToAndBack) {
  const WindowState s = WithPoints();
  auto residuals = Points("Residuals of decay.txt", {0, 1, 2, 3}, {0.05L, -0.1L, 0.02L, 0.03L});
  const ResidualsView view = MakeResidualsView(residuals);
  // Its own axes: every point inside, Y about 0.
  EXPECT_LT(view.Axes.X.Min.Value(), 0);
  EXPECT_GT(view.Axes.X.Max.Value(), 3);
  EXPECT_LT(view.Axes.Y.Min.Value(), -0.1);
  EXPECT_GT(view.Axes.Y.Max.Value(), 0.1);
  // The Y axis is symmetric about 0, so the zero line runs through the middle. The largest
  // residual in size, -0.1, therefore sets both ends.
  EXPECT_EQ(view.Axes.Y.Min.Value(), -view.Axes.Y.Max.Value());

  const WindowState shown = ResidualsShown(s, view);
  ASSERT_TRUE(shown.Residuals);
  EXPECT_EQ(shown.Residuals->Points, residuals);
  EXPECT_FALSE(SameWindow(s, shown));
  const WindowState back = ResidualsHidden(shown);
  EXPECT_FALSE(back.Residuals);
  // Hiding restores a state equal to the first, although SameWindow does count the residuals view,
  // as the check before shows.
  EXPECT_TRUE(SameWindow(s, back));

  WindowHistory h;
  h.Record(s, shown);
  h.Record(shown, back);
  // Showing and hiding are recorded as two steps, so a single undo from the end brings the
  // residuals back.
  EXPECT_EQ(h.UndoSteps(), 2u);
  const auto undone = h.Undo(back);
  ASSERT_TRUE(undone && undone->Residuals);
  EXPECT_TRUE(SameResiduals(*undone->Residuals, view));
  // A new fit shows its curve over the points, not the residuals of the last one.
  EXPECT_FALSE(FitCurveAdded(shown, shown.Params, FittedCurve(shown.Params, FittedAc(), "decay.txt")).Residuals);
}

// The fitted curve is the fit's model: every coefficient from the result, the held ones its start,
// whatever the grid holds now.
TEST(FitSessionTest, TheFittedCurveTakesEveryCoefficientFromTheResult) {
  WindowState s = WithPoints();
  s.Params.CurveCoefficients[1] = Real6(-4.0L);  // the grid moved on after the fit started
  // The exponential does not read this coefficient, but the curve must still take the result's 0
  // and not the grid's 9.
  s.Params.CurveCoefficients[5] = Real6(9.0L);
  const FitResult r = FittedAc();
  const DiagramCurve fitted = FittedCurve(s.Params, r, kPoints->Name);
  EXPECT_TRUE(fitted.Fitted);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(fitted.C[i], Real6(r.Values[i])) << i;
}

// The grid's rows move the curves of the selected function, never a fit's curve of it.
struct MoveCase {
  const char* Name;
  bool Fitted;
  bool Follows;
};
constexpr MoveCase kMoveCases[] = {{"a fit's curve stays", true, false}, {"a curve added by hand follows", false, true}};

TEST(FitSessionTest, TheSlidersLeaveTheFittedCurveAlone) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.Name);
    const WindowState s = WithPoints();
    DiagramCurve fitted = FittedCurve(s.Params, FittedAc(), kPoints->Name);
    // Both cases use the same curve with the same values and differ in this flag alone, so it is
    // what decides whether CoefficientsMoved changes the curve.
    fitted.Fitted = c.Fitted;
    const WindowState drawn = FitCurveAdded(s, s.Params, fitted);
    WorkingParameters moved = drawn.Params;
    moved.CurveCoefficients[0] = Real6(11.0L);
    const WindowState after = CoefficientsMoved(drawn, moved);
    ASSERT_EQ(after.Diagram.Curves.size(), drawn.Diagram.Curves.size());
    EXPECT_EQ(after.Diagram.Curves.front().C[0], Real6(11.0L));  // the selected curve follows
    EXPECT_EQ(after.Diagram.Curves.back().Name, "Fit to decay.txt");
    // A curve that stays keeps the fit's A of 2.5; one that follows takes the 11 of the moved
    // grid.
    EXPECT_EQ(after.Diagram.Curves.back().C[0] == Real6(11.0L), c.Follows);
  }
}

// Residuals are of a fit the diagram shows: its curve as drawn, over its points.
TEST(FitSessionTest, TheResidualsAreOfAFitTheDiagramShows) {
  const WindowState s = WithPoints();
  const DiagramCurve fitted = FittedCurve(s.Params, FittedAc(), kPoints->Name);
  const WindowState drawn = FitCurveAdded(s, s.Params, fitted);
  EXPECT_TRUE(FitShownIn(drawn.Diagram, fitted, kPoints.get()));
  EXPECT_FALSE(FitShownIn(s.Diagram, fitted, kPoints.get()));                  // undone
  EXPECT_FALSE(FitShownIn(DataRemoved(drawn).Diagram, fitted, kPoints.get()));  // the points removed
  // Has the same name and function as the drawn curve but A = 3, so a match by name would wrongly
  // accept it.
  const DiagramCurve other = FittedCurve(s.Params, FittedAc(3), kPoints->Name);
  EXPECT_FALSE(FitShownIn(drawn.Diagram, other, kPoints.get()));  // another fit's curve
  // The data set carries the right name but is not the one in the diagram; the name is not enough
  // here either.
  EXPECT_FALSE(FitShownIn(drawn.Diagram, fitted, Points("decay.txt", {0}, {1}).get()));
}

// Opening and removing data draw the diagram anew: the residuals view ends.
TEST(FitSessionTest, OpeningOrRemovingDataEndsTheResidualsView) {
  const WindowState s = WithPoints();
  const WindowState shown = ResidualsShown(s, MakeResidualsView(Points("Residuals of decay.txt", {0, 1}, {0.1L, -0.1L})));
  ASSERT_TRUE(shown.Residuals);
  EXPECT_FALSE(DataOpened(shown, Points("more.txt", {1}, {1}), false).Residuals);
  EXPECT_FALSE(DataRemoved(shown).Residuals);
}

// A full diagram: the fit succeeded, its curve has no colour; the words say so and how to go on.
TEST(FitSessionTest, AFullDiagramRefusesTheFittedCurveSayingTheFitSucceeded) {
  WindowState s = WithPoints();
  // Curves and data sets share one limit, so the one set of points leaves room for one curve
  // fewer. No fit has been drawn yet, so the new curve cannot take the place of an older one and
  // needs room of its own.
  while (s.Diagram.Curves.size() + s.Diagram.Data.size() < static_cast<std::size_t>(kMaxDiagramCurves))
    s = CurveAdded(s, s.Params, SelectedCurve(s.Params));
  const DiagramCurve fitted = FittedCurve(s.Params, FittedAc(), kPoints->Name);
  try {
    FitCurveAdded(s, s.Params, fitted);
    ADD_FAILURE() << "added";
  } catch (const RefusedError& e) {
    EXPECT_STREQ(e.what(), kFitCurveNoRoomText);
    EXPECT_NE(std::string(e.what()).find("The fit succeeded"), std::string::npos);
    // The advice must not be to remove the data: the fit's points would go with it, and FitShownIn
    // no longer counts a fit as shown without them.
    EXPECT_EQ(std::string(e.what()).find("Remove Data"), std::string::npos);
  }
}

}  // namespace
}  // namespace veltrana
