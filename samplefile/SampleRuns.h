// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The samples of a sample file as one numbered sequence in file order, so that any contiguous run
// of them can be evaluated on its own, with exactly the values and the failures of the one loop
// that walks them all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/NumberTypes.h"
#include "functions/ListFunctions.h"
#include "samplefile/FileCurve.h"
#include "functions/FunctionTable.h"
#include "functions/SurfaceRows.h"

namespace veltrana {

struct SampleRuns {
  // Rows of the x loop and samples per row (1 for one variable).
  std::uint64_t Rows = 1;
  std::uint64_t PerRow = 1;
  Real6 Xmin, Xstep;
  // One variable: Curve, or the PerRow curves of CurveList; two: Surface with the ordinates of a row.
  std::optional<CurveEvaluator> Curve;
  const std::vector<FileCurve>* CurveList = nullptr;
  std::optional<SurfaceEvaluator> Surface;
  Coefficients C{};
  std::vector<Real6> Ys;
  // The surface a row at a time where its formula allows (its ordinates set to Ys), else none.
  const SurfaceRows* ByRows = nullptr;
  // The ordinate step after this column fails with an overflow (no column when PerRow or more).
  std::uint64_t YOverflowAfter = UINT64_MAX;

  std::uint64_t Samples() const { return Rows * PerRow; }
  // Encodes samples first .. first + count - 1 into out, 6 bytes each; throws what the loop would
  // throw at the first of them that fails.
  void Evaluate(std::uint64_t first, std::size_t count, std::uint8_t* out) const;

 private:
  // The surface's samples from column j of row x on, through ByRows.
  void EvaluateByRows(Real6 x, std::uint64_t j, std::size_t count, std::uint8_t* out) const;
};

// The ordinates Ymin, Ymin + Ydel, ... of a row, each sum stored as a Real6, and the column after
// which the next sum overflows (UINT64_MAX when none does).
void RowOrdinates(SampleRuns& runs, Real6 ymin, Real6 ydel, std::uint64_t ny);

}  // namespace veltrana
