// SPDX-License-Identifier: GPL-2.0-or-later
// The nodes and weights come from Boost.Math in extended precision; the error estimate is the
// classic one of this rule pair.
#include "analysis/KronrodRule.h"

#include <algorithm>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <cstddef>

namespace veltrana {

namespace {

using Kronrod = boost::math::quadrature::gauss_kronrod<Extended, 15>;
using Gauss = boost::math::quadrature::gauss<Extended, 7>;

Extended At(const CurveEvaluator& f, const Coefficients& c, Extended x) { return f(c, Real6(x)); }

}  // namespace

RuleResult KronrodRule(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b) {
  // Node 0 is the centre; the odd nodes are the Kronrod rule's own, the even ones also Gauss nodes.
  const auto& x = Kronrod::abscissa();
  const auto& wk = Kronrod::weights();
  const auto& wg = Gauss::weights();
  const Extended centre = (a + b) / 2, half = (b - a) / 2;
  RuleResult r;
  // The nodes and values are kept in the result as they are met, for the driver's checks.
  Extended* const nodes = r.Nodes;
  Extended* const values = r.Values;
  nodes[0] = centre;
  for (std::size_t i = 1; i < x.size(); ++i) {
    nodes[2 * i - 1] = centre - half * x[i];
    nodes[2 * i] = centre + half * x[i];
  }
  for (std::size_t j = 0; j < 15; ++j) values[j] = At(f, c, nodes[j]);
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
  // The arguments are Real6 too: each node is off by up to half a unit of its own size, which moves
  // the values by about their variation over the piece times that. Noise of that size in the rules'
  // difference says nothing; but near a pole it could pass for anything, so it is counted only up
  // to a small part of the piece's integral of |f|.
  const auto [low, high] = std::minmax_element(values, values + 15);
  const Extended reach = std::max(std::fabs(a), std::fabs(b));
  const Extended argument =
      std::min(kArgumentUnits * kValuePrecision * reach * (*high - *low), kArgumentShare * absolute);
  const Extended floor = kFloorUnits * kValuePrecision * absolute + argument;
  r.Value = kronrod * half;
  r.Error = std::max(error, floor);
  r.Absolute = absolute;
  r.Floor = floor;
  return r;
}

}  // namespace veltrana
