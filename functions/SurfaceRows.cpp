// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/SurfaceRows.h"

#include <utility>
#include <vector>

#include "core/Errors.h"
#include "functions/FormulaRows.h"
#include "functions/SurfaceFunctions.h"
#include "functions/SurfaceTerms.h"

namespace veltrana {

namespace {

// Evaluates a joined surface row by row: SetOrdinates stores one Y term per column, then Row forms
// the X term once and joins it with the stored terms. SurfaceRowsOf picks the form by comparing
// function pointers. SetOrdinates must run before Row, and from + count must not exceed its count,
// since Row checks neither.
template <class Form>
class RowsOf final : public SurfaceRows {
  using XTerm = decltype(std::declval<const Form&>().OfX(Real6()));
  using YTerm = decltype(std::declval<const Form&>().OfY(Real6()));
  struct Column {
    YTerm term{};
    bool failed = false;  // the surface function fails here in every row
  };

 public:
  explicit RowsOf(const Coefficients& c) : form_(c) {}

  void SetOrdinates(const Real6* ys, std::size_t count) override {
    columns_.assign(count, Column{});
    for (std::size_t j = 0; j < count; ++j) {
      try {
        columns_[j].term = form_.OfY(ys[j]);
      } catch (const MathError&) {
        // A failing ordinate marks only its own column, so the later columns still get their
        // terms.
        columns_[j].failed = true;
      }
    }
  }

  std::size_t Row(Real6 x, std::size_t from, std::size_t count, Real6* out) const override {
    XTerm tx{};
    try {
      tx = form_.OfX(x);
    } catch (const MathError&) {
      return 0;  // the whole row is the surface function's
    }
    const Column* column = columns_.data() + from;
    std::size_t k = 0;
    try {
      // A throw leaves k at the failing column: with count 5 and a fault at the third, k is 2 and
      // only out[0] and out[1] are given.
      for (; k < count && !column[k].failed; ++k) out[k] = form_.Value(tx, column[k].term);
    } catch (const MathError&) {
    }
    return k;
  }

 private:
  Form form_;
  std::vector<Column> columns_;
};

template <class Form>
std::unique_ptr<SurfaceRows> Make(const Coefficients& c) {
  return std::make_unique<RowsOf<Form>>(c);
}

}  // namespace

std::unique_ptr<SurfaceRows> SurfaceRowsOf(SurfaceFunction f, const Coefficients& c) {
  if (f == PlaneSurface) return Make<terms::Plane>(c);
  if (f == CosSumSurface) return Make<terms::CosSum>(c);
  if (f == ExpSumSurface) return Make<terms::ExpSum>(c);
  if (f == ParaboloidSurface) return Make<terms::Paraboloid>(c);
  if (f == SaddleSurface) return Make<terms::Saddle>(c);
  if (f == PaddSurface) return Make<terms::Padd>(c);
  // CosWaveSurface and ExpPlaneSurface end here, as X and Y share one argument; callers must
  // handle null.
  return nullptr;
}

std::unique_ptr<SurfaceRows> SurfaceRowsOf(const SurfaceEvaluator& f, const Coefficients& c) {
  if (f.Function()) return SurfaceRowsOf(f.Function(), c);
  return FormulaRowsOf(f.SharedFormula(), c);
}

}  // namespace veltrana
