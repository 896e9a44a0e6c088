// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The function whose coefficients a fit varies: a catalogue curve or a typed formula, evaluated at
// extended precision (nothing held as a Real6) together with its derivatives by the coefficients.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "core/NumberTypes.h"
#include "functions/CoefficientUse.h"
#include "functions/Formula.h"

namespace veltrana {

// Coefficient values at extended precision: element 0 is A, 9 is J.
using FitCoefficients = std::array<Extended, 10>;

class FitModel {
 public:
  // The catalogue curve at list position 0..16; `c` gives what is not fitted (the polynomial's
  // degree A).
  static FitModel OfCurve(std::uint8_t curveIndex, const Coefficients& c);
  // A typed formula of X.
  static FitModel OfFormula(std::shared_ptr<const Formula> formula);

  // The coefficients the model reads and may vary (the polynomial's degree is read, never varied).
  CoefficientMask Uses() const;
  // The model's text for reports: "A*exp(B*X)" or the formula's text.
  std::string Text() const;

  // The value at x and, when `gradient` is given, its derivative by each coefficient in `vary`
  // (the other elements are left as they were). False at a fault of the model there: a domain
  // fault, a division by zero or an overflow; value and gradient are then unspecified.
  bool Evaluate(const FitCoefficients& c, Extended x, CoefficientMask vary, Extended& value,
                FitCoefficients* gradient) const;

  // The same at many points at once, set up once for them all: values[i] at xs[i], and the
  // derivative by the j-th coefficient of `vary` (in the order of letters) at
  // slopes[j * xs.size() + i], column by column. False at the first point where the model faults.
  bool EvaluateColumns(const FitCoefficients& c, std::span<const Extended> xs, CoefficientMask vary,
                       std::span<Extended> values, std::span<Extended> slopes) const;

  struct Impl;  // the model's evaluation, defined where it is built

 private:
  std::shared_ptr<const Impl> impl_;
};

}  // namespace veltrana
