// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A surface whose formula joins a term of X alone with a term of Y alone, evaluated a row at a time:
// the Y terms once for all rows, the X term once per row. Every value is the surface function's to
// the bit; a sample where a term or the join fails is left to the surface function itself, which
// raises the failure as it would.
#include <cstddef>
#include <memory>

#include "core/NumberTypes.h"
#include "functions/FunctionTable.h"
#include "functions/ListFunctions.h"

namespace veltrana {

class SurfaceRows {
 public:
  virtual ~SurfaceRows() = default;
  // The Y terms at the ordinates of every row, in column order.
  virtual void SetOrdinates(const Real6* ys, std::size_t count) = 0;
  // The values at (x, y[from]) .. (x, y[from + count - 1]) into out, as far as the first that the
  // surface function must compute itself; returns how many were given.
  virtual std::size_t Row(Real6 x, std::size_t from, std::size_t count, Real6* out) const = 0;
};

// The row form of f with the coefficients c, or none for a surface whose formula mixes X and Y.
std::unique_ptr<SurfaceRows> SurfaceRowsOf(SurfaceFunction f, const Coefficients& c);
// The same for an entry of the surface list: a catalogue surface or a typed formula (FormulaRows.h).
std::unique_ptr<SurfaceRows> SurfaceRowsOf(const SurfaceEvaluator& f, const Coefficients& c);

}  // namespace veltrana
