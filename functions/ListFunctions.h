// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A function of the two lists: a catalogue entry or, at the position after the catalogue's, the
// typed formula. Callers evaluate it the same way whichever it is.
#include <cstdint>
#include <memory>

#include "functions/Formula.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FunctionTable.h"

namespace veltrana {

// The list positions of the typed formulas: right after the catalogue's entries.
constexpr int kCurveFormulaIndex = kCurveCount;
constexpr int kSurfaceFormulaIndex = kSurfaceCount;

class CurveEvaluator {
 public:
  CurveEvaluator(CurveFunction f) : function_(f) {}  // NOLINT: a catalogue entry is one
  explicit CurveEvaluator(std::shared_ptr<const Formula> f) : formula_(std::move(f)) {}

  Real6 operator()(const Coefficients& c, Real6 x) const {
    return function_ ? function_(c, x) : EvaluateFormula(formula_->Program, c, x, Real6());
  }
  CurveFunction Function() const { return function_; }
  const Formula* TypedFormula() const { return formula_.get(); }

 private:
  CurveFunction function_ = nullptr;
  std::shared_ptr<const Formula> formula_;
};

class SurfaceEvaluator {
 public:
  SurfaceEvaluator(SurfaceFunction f) : function_(f) {}  // NOLINT: a catalogue entry is one
  explicit SurfaceEvaluator(std::shared_ptr<const Formula> f) : formula_(std::move(f)) {}

  Real6 operator()(const Coefficients& c, Real6 x, Real6 y) const {
    return function_ ? function_(c, x, y) : EvaluateFormula(formula_->Program, c, x, y);
  }
  SurfaceFunction Function() const { return function_; }
  const Formula* TypedFormula() const { return formula_.get(); }
  const std::shared_ptr<const Formula>& SharedFormula() const { return formula_; }

 private:
  SurfaceFunction function_ = nullptr;
  std::shared_ptr<const Formula> formula_;
};

// The entry at a list position (0-based); the formula's position needs a formula. Anything else is
// refused with a RefusedError.
CurveEvaluator CurveAt(std::uint8_t index, const std::shared_ptr<const Formula>& formula);
SurfaceEvaluator SurfaceAt(std::uint8_t index, const std::shared_ptr<const Formula>& formula);

// The entry's text in its list: the catalogue's text, or "Y=" / "Z=" and the formula.
std::string CurveListText(std::uint8_t index, const Formula* formula);
std::string SurfaceListText(std::uint8_t index, const Formula* formula);

}  // namespace veltrana
