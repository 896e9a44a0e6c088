// SPDX-License-Identifier: GPL-2.0-or-later
#include "engine/FitSession.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/Errors.h"
#include "fitting/CurveRows.h"
#include "functions/ListFunctions.h"

namespace veltrana {

namespace {

// Significant digits of the numbers the dialog shows: more than the grid's eight, fewer than a
// result's noise.
constexpr int kShownDigits = 10;

// std::to_chars writes '.' whatever the locale and adds no terminating zero, so the string is
// built from the returned end. A text longer than the buffer's 64 characters, as fixed notation
// gives for 1e70, becomes "?".
std::string Formatted(Extended v, std::chars_format format, int precision) {
  char text[64];
  const auto [end, failed] = std::to_chars(text, text + sizeof text, v, format, precision);
  if (failed != std::errc()) return "?";
  return std::string(text, end);
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Walks the bits upwards, bit 0 being A, so a mask of binary 101 gives 0 and 2, the letters A and
// C. The table rows and the correlation cells rely on this ascending order.
std::vector<int> Letters(CoefficientMask mask) {
  std::vector<int> v;
  for (int i = 0; i < 10; ++i)
    if (mask & (1u << i)) v.push_back(i);
  return v;
}

}  // namespace

const char* const kNoDataToFitText =
    "The diagram holds no data to fit. Open a data file with File > Open Data... first.";

const std::array<const char*, 4> kFitTableHeaders{"Coefficient", "Value", "Standard error", "Relative error"};

FitModel SelectedFitModel(const WorkingParameters& p) {
  if (p.CurveIndex == kCurveFormulaIndex) {
    if (!p.CurveFormula) throw RefusedError("No formula has been typed to fit");
    return FitModel::OfFormula(p.CurveFormula);
  }
  return FitModel::OfCurve(p.CurveIndex, p.CurveCoefficients);
}

std::string FitModelText(const FitModel& model) {
  std::string text = model.Text();
  // For a text of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  // rfind from position 0 can match at the very start alone, which makes it a prefix test; a
  // formula that already begins with "Y=" does not get a second one.
  return text.rfind("Y=", 0) == 0 ? text : "Y=" + text;
}

FitCoefficients GridStart(const WorkingParameters& p) {
  FitCoefficients c{};
  for (std::size_t i = 0; i < c.size(); ++i) c[i] = p.CurveCoefficients[i].Value();
  return c;
}

std::string CoefficientLetter(int i) { return std::string(1, static_cast<char>('A' + i)); }

std::optional<Extended> ParseBoundText(const std::string& text, const std::string& boxName) {
  const std::string t = Trimmed(text);
  if (t.empty()) return std::nullopt;
  Extended v = 0;
  const char* first = t.data();
  // std::from_chars takes a leading minus but no plus, so the plus of "+2.5" is stepped over here.
  if (*first == '+') ++first;
  const auto [end, failed] = std::from_chars(first, t.data() + t.size(), v);
  // The number has to reach the end of the text: "1,5" stops at the comma and is refused instead
  // of being read as 1. NaN would parse, but it compares false with everything and would slip past
  // the bound check in Request.
  if (failed != std::errc() || end != t.data() + t.size() || std::isnan(v)) {
    ConvertError e(t);
    e.Prefix(boxName + ": ");
    throw e;
  }
  return v;
}

std::string FitOffer::DataName(std::size_t i) const {
  // One branch is a temporary, so the conditional yields a new string, a copy of the name or an
  // empty one; the reference keeps it alive until the return.
  const std::string& own = i < Data.size() && Data[i] ? Data[i]->Name : std::string();
  return own.empty() ? "Data " + std::to_string(i + 1) : own;
}

FitChoices FitOffer::FirstChoices() const {
  FitChoices c;
  c.Vary = Uses;
  return c;
}

FitRequest FitOffer::Request(const FitChoices& choices) const {
  // An empty offer is refused here too, since the default choice 0 is not below a size of 0. The
  // data set is checked but not put into the request, so the caller has to pass Data[DataSet]
  // along itself.
  if (choices.DataSet >= Data.size()) throw RefusedError(kNoDataToFitText);
  if (choices.Vary == 0) throw RefusedError("Tick at least one coefficient to vary");
  FitRequest r;
  r.Model = Model;
  r.Start = Start;
  r.Vary = choices.Vary;
  // Bounds are read for ticked coefficients alone; what the boxes of an unticked one hold neither
  // reaches the request nor causes a refusal.
  for (int i : Letters(choices.Vary)) {
    CoefficientBound& b = r.Bounds[static_cast<std::size_t>(i)];
    if (choices.Low[i]) b.Low = *choices.Low[i];
    if (choices.High[i]) b.High = *choices.High[i];
    // Compared after both sides are filled in, so a bound left empty takes part with the default
    // of CoefficientBound. Equal bounds pass.
    if (b.Low > b.High)
      throw RefusedError("The low bound of " + CoefficientLetter(i) + " lies above its high bound");
  }
  return r;
}

std::vector<std::shared_ptr<const MeasuredData>> DiagramDataSets(const CurveDiagram& diagram) {
  std::vector<std::shared_ptr<const MeasuredData>> sets;
  // Sets without points are skipped, so a position in the result can differ from the one in
  // diagram.Data: with points in the first and third of three sets, the third becomes index 1.
  // FitChoices::DataSet counts in this shorter list.
  for (const DataSet& d : diagram.Data)
    if (d.Points) sets.push_back(d.Points);
  return sets;
}

FitOffer OfferFit(const WorkingParameters& p, std::vector<std::shared_ptr<const MeasuredData>> data) {
  FitOffer o;
  o.Data = std::move(data);
  // Throws RefusedError when the typed formula is selected but there is none, so no offer is made
  // then.
  o.Model = SelectedFitModel(p);
  o.Start = GridStart(p);
  // The whole-number exponents of a catalogue curve are read, never offered to vary.
  o.Uses = p.CurveIndex == kCurveFormulaIndex ? o.Model.Uses() : fit::FitCurveVaried(p.CurveIndex, p.CurveCoefficients);
  return o;
}

std::string FitNumberText(Extended v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return Formatted(v, std::chars_format::general, kShownDigits);
}

std::vector<FitTableRow> FitTableRows(const FitResult& r) {
  std::vector<FitTableRow> rows;
  for (int i : Letters(r.Fitted)) {
    const Extended value = r.Values[static_cast<std::size_t>(i)];
    const Extended error = r.StandardErrors[static_cast<std::size_t>(i)];
    FitTableRow row;
    row.Letter = CoefficientLetter(i);
    row.Value = FitNumberText(value);
    row.StandardError = FitNumberText(error);
    // The test for 0 comes before the division. A value of -2 with an error of 0.01 gives 100 *
    // 0.005, shown as "0.5%"; with three significant digits, 2000 is shown as "2e+03%".
    row.RelativeError = value == 0 ? "-" : Formatted(100 * std::fabs(error / value), std::chars_format::general, 3) + "%";
    row.Spoken = row.Letter + " = " + row.Value + ", standard error " + row.StandardError + ", relative error " +
                 (value == 0 ? std::string("none, the value is 0") : row.RelativeError);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> FitFigureLines(const FitResult& r) {
  std::vector<std::string> lines;
  lines.push_back("Residual sum of squares: " + FitNumberText(r.Rss));
  lines.push_back("Degrees of freedom: " + std::to_string(r.Dof));
  if (r.Weighted) lines.push_back("Reduced chi-square: " + FitNumberText(r.ReducedChiSquare));
  lines.push_back("R^2: " + FitNumberText(r.RSquared));
  lines.push_back("Iterations: " + std::to_string(r.Iterations));
  return lines;
}

std::vector<std::vector<std::string>> FitCorrelationCells(const FitResult& r) {
  const std::size_t n = Letters(r.Fitted).size();
  std::vector<std::vector<std::string>> cells;
  // Guards the indexing below, which needs exactly n * n entries. The matrix is stored row by row
  // over the fitted coefficients, not over all ten: with A and C fitted, n is 2 and the cell of A
  // and C is entry 0 * 2 + 1.
  if (r.Correlation.size() != n * n) return cells;
  for (std::size_t i = 0; i < n; ++i) {
    std::vector<std::string> row;
    for (std::size_t j = 0; j < n; ++j) row.push_back(Formatted(r.Correlation[i * n + j], std::chars_format::fixed, 4));
    cells.push_back(std::move(row));
  }
  return cells;
}

std::string FitFailureText(const FitFailed& failed) {
  std::string text = std::string("The fit failed: ") + failed.what();
  // A sum that is infinite or NaN counts as none seen, and the line is left out.
  if (std::isfinite(failed.BestRss())) text += "\nBest residual sum of squares: " + FitNumberText(failed.BestRss());
  return text;
}

}  // namespace veltrana
