// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Analysis > Fit to Data... without its widgets: what the dialog offers (the data sets of the
// diagram, the selected curve or formula as the model, its coefficients with the grid's values as
// the start), the request its choices make, and the texts of the result it shows. The window
// commands that take a result into the window are in engine/FitCommands.h.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/DiagramCurve.h"
#include "engine/Parameters.h"
#include "fitting/Fit.h"
#include "fitting/FitModel.h"
#include "measured/MeasuredData.h"

namespace veltrana {

// What the dialog says when the diagram holds no data set to fit.
extern const char* const kNoDataToFitText;

// The model of the selected curve of page XY: the catalogue entry with the grid's coefficients (the
// polynomial reads its degree there), or the typed formula.
FitModel SelectedFitModel(const WorkingParameters& p);

// The model as the dialog names it: "Y=" and its formula, trailing blanks cut off.
std::string FitModelText(const FitModel& model);

// The grid's coefficients as a fit starts from them.
FitCoefficients GridStart(const WorkingParameters& p);

// The letter of coefficient i: "A" to "J".
std::string CoefficientLetter(int i);

// A bound box's text: empty (blanks only) is no bound; otherwise a number with '.' as its decimal
// mark, or ConvertError ("'x' is not a valid floating point value"), named by the box ("Low A: ").
std::optional<Extended> ParseBoundText(const std::string& text, const std::string& boxName);

struct FitChoices {
  std::size_t DataSet = 0;  // which of the data sets offered
  CoefficientMask Vary = 0;
  std::array<std::optional<Extended>, 10> Low{}, High{};
};

// What the dialog offers for the parameters and the diagram's data sets.
struct FitOffer {
  std::vector<std::shared_ptr<const MeasuredData>> Data;
  FitModel Model;
  FitCoefficients Start{};
  // The coefficients ticked at first: those the model uses.
  CoefficientMask Uses = 0;
  // Those it reads but never varies: the polynomial's degree A.
  CoefficientMask Fixed = 0;

  // The coefficients the dialog gives a row: the ones the model reads, varied or fixed.
  CoefficientMask Shown() const { return static_cast<CoefficientMask>(Uses | Fixed); }

  bool HasData() const { return !Data.empty(); }
  // The name of data set i as the legend gives it: its own, or "Data n" (n from 1).
  std::string DataName(std::size_t i) const;
  // The choices the dialog starts with: the first data set, the used coefficients, no bound.
  FitChoices FirstChoices() const;
  // The request of the choices. Refused (RefusedError) with nothing ticked, with a data set that is
  // not offered, and for a low bound above its high bound.
  FitRequest Request(const FitChoices& choices) const;
};

// The data sets of the diagram, in its order: what a fit may be made to.
std::vector<std::shared_ptr<const MeasuredData>> DiagramDataSets(const CurveDiagram& diagram);

FitOffer OfferFit(const WorkingParameters& p, std::vector<std::shared_ptr<const MeasuredData>> data);

// The numbers of a result as the dialog shows them: ten significant digits, '.' as the decimal mark.
std::string FitNumberText(Extended v);

// One line of the result table.
struct FitTableRow {
  std::string Letter, Value, StandardError, RelativeError;
  // The row as one sentence for a screen reader: "A = 2.5, standard error 0.01, relative error 0.4%".
  std::string Spoken;
};
extern const std::array<const char*, 4> kFitTableHeaders;
// The fitted coefficients in the order of their letters. The relative error is the standard error
// as a percentage of the value's magnitude, "-" for a value of 0.
std::vector<FitTableRow> FitTableRows(const FitResult& r);

// The figures under the table, one "Name: value" line each: the residual sum of squares, the
// degrees of freedom, the reduced chi-square of a weighted fit, R^2 and the iterations.
std::vector<std::string> FitFigureLines(const FitResult& r);

// The correlation matrix's cells as text, four decimals, rows and columns in the order of the
// fitted letters; none when the result holds no matrix.
std::vector<std::vector<std::string>> FitCorrelationCells(const FitResult& r);

// A failed fit in words: its reason and, when there was one, the best sum of squares seen.
std::string FitFailureText(const FitFailed& failed);

}  // namespace veltrana
