// SPDX-License-Identifier: GPL-2.0-or-later
// The nodes and weights come from Boost.Math in extended precision; the error estimate and the
// adaptive driver follow the classic globally adaptive scheme: always bisect the piece whose error
// estimate is largest.
#include "analysis/Quadrature.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <cstddef>
#include <vector>

namespace veltrana {

namespace {

using Kronrod = boost::math::quadrature::gauss_kronrod<Extended, 15>;
using Gauss = boost::math::quadrature::gauss<Extended, 7>;

// The function values are held as Real6, so no piece's error can be claimed below their precision.
constexpr Extended kValuePrecision = 0x1p-39L;

Extended At(const CurveEvaluator& f, const Coefficients& c, Extended x) { return f(c, Real6(x)); }

struct Piece {
  Extended A, B;
  RuleResult Rule;
};

}  // namespace

RuleResult KronrodRule(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b) {
  // Node 0 is the centre; the odd nodes are the Kronrod rule's own, the even ones also Gauss nodes.
  const auto& x = Kronrod::abscissa();
  const auto& wk = Kronrod::weights();
  const auto& wg = Gauss::weights();
  const Extended centre = (a + b) / 2, half = (b - a) / 2;
  Extended values[15];
  values[0] = At(f, c, centre);
  for (std::size_t i = 1; i < x.size(); ++i) {
    values[2 * i - 1] = At(f, c, centre - half * x[i]);
    values[2 * i] = At(f, c, centre + half * x[i]);
  }
  Extended kronrod = values[0] * wk[0], gauss = values[0] * wg[0], absolute = std::fabs(kronrod);
  for (std::size_t i = 1; i < x.size(); ++i) {
    const Extended sum = values[2 * i - 1] + values[2 * i];
    kronrod += sum * wk[i];
    absolute += (std::fabs(values[2 * i - 1]) + std::fabs(values[2 * i])) * wk[i];
    if (i % 2 == 0) gauss += sum * wg[i / 2];
  }
  // How far the values stray from their mean, to scale the raw difference of the two rules.
  const Extended mean = kronrod / 2;
  Extended spread = wk[0] * std::fabs(values[0] - mean);
  for (std::size_t i = 1; i < x.size(); ++i)
    spread += wk[i] * (std::fabs(values[2 * i - 1] - mean) + std::fabs(values[2 * i] - mean));
  const Extended length = std::fabs(half);
  spread *= length;
  absolute *= length;
  Extended error = std::fabs((kronrod - gauss) * half);
  if (spread != 0 && error != 0) error = spread * std::min<Extended>(1, std::pow(200 * error / spread, 1.5L));
  error = std::max(error, 50 * kValuePrecision * absolute);
  return {kronrod * half, error};
}

AreaResult IntegrateCurve(const CurveEvaluator& f, const Coefficients& c, Real6 a, Real6 b, Real6 tolerance,
                          int subdivisionLimit) {
  AreaResult result;
  if (a == b) {
    result.ToleranceMet = true;
    return result;
  }
  std::vector<Piece> pieces;
  pieces.reserve(static_cast<std::size_t>(subdivisionLimit) + 1);
  pieces.push_back({a, b, KronrodRule(f, c, a, b)});
  const Extended limit = tolerance;
  for (;;) {
    Extended value = 0, error = 0;
    for (const Piece& p : pieces) {
      value += p.Rule.Value;
      error += p.Rule.Error;
    }
    result.Value = value;
    result.ErrorEstimate = error;
    if (error <= limit) {
      result.ToleranceMet = true;
      return result;
    }
    if (result.Subdivisions >= subdivisionLimit) return result;
    const auto worst = std::max_element(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) {
      return l.Rule.Error < r.Rule.Error;
    });
    const Extended left = worst->A, right = worst->B, mid = (left + right) / 2;
    // A piece whose middle is one of its ends, or whose halves would meet the function at the
    // same Real6 nodes, cannot be refined: the estimate is as good as it gets.
    if (mid == left || mid == right || Real6(mid) == Real6(left) || Real6(mid) == Real6(right)) return result;
    const RuleResult first = KronrodRule(f, c, left, mid), second = KronrodRule(f, c, mid, right);
    *worst = {left, mid, first};
    pieces.push_back({mid, right, second});
    ++result.Subdivisions;
  }
}

}  // namespace veltrana
