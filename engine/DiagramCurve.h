// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One curve of a diagram of page XY and the diagram as one value: each curve knows where its
// values come from, the coefficients it was added with and the name its legend gives it. Measured
// points opened beside the curves are data sets of the diagram, drawn as markers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "functions/Formula.h"
#include "measured/MeasuredData.h"

namespace veltrana {

// Where a curve's values come from.
enum class CurveSource : std::uint8_t {
  Catalogue,   // an entry of the curve list
  Formula,     // the typed formula, the list's last entry
  Derivative,  // the derivative of order Order of a list entry, with the step H
  Integral,    // the running integral of a list entry from the start of the sampling range
  FileColumn,  // curve Column of a sample file that was opened: there is nothing to sample again
};

struct DiagramCurve {
  CurveSource Source = CurveSource::Catalogue;
  // The list entry the curve is, or is the derivative or integral of; at the formula's position
  // the formula is TypedFormula.
  std::uint8_t Index = 0;
  std::shared_ptr<const Formula> TypedFormula;
  Coefficients C{};
  std::uint8_t Order = 0;  // 1 or 2 for a derivative, 1 for an integral
  Real6 H;                 // the derivative's step
  int Column = 0;          // the opened file's curve, from 0
  std::string Name;        // what the legend calls it; empty gives "Curve n"
  // A fit's curve: its coefficients are the fit's, so the grid's sliders and rows leave it alone.
  bool Fitted = false;
};

// Measured points shown in the diagram. The points are shared, never changed: a state kept for
// Undo holds the same points.
struct DataSet {
  std::shared_ptr<const MeasuredData> Points;
  bool ErrorBars = false;  // drawn from the points' standard deviations, when they have them
  // The set's place in the one colour order of curves and data sets, the order they were added:
  // it takes CurveColors[Slot]; the curves take the places no data set holds, in their order.
  int Slot = 0;
};

// The curves and data sets of a diagram of page XY, at most ten together, one colour each.
struct CurveDiagram {
  std::vector<DiagramCurve> Curves;
  std::vector<DataSet> Data = {};  // in the order they were added, each at its own Slot

  // The legend's names, curve by curve.
  std::vector<std::string> Names() const;
  // Whether every curve can be sampled again (none is a column of an opened file).
  bool Resamplable() const;
};

}  // namespace veltrana
