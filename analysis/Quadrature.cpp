// SPDX-License-Identifier: GPL-2.0-or-later
// The classic globally adaptive scheme (always bisect the piece whose error estimate is largest),
// with two checks of the halves it produces and a stop that says which limit it met.
#include "analysis/Quadrature.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace veltrana {

namespace {

// A piece's end value is known when the end was the middle of its parent. When that value times
// the piece's width is this many times the integral of |f| the piece's own nodes found, the nodes
// stepped over what the end saw.
constexpr Extended kEndEvidence = 32;
constexpr Extended kUnknown = std::numeric_limits<Extended>::quiet_NaN();

struct Piece {
  Extended A, B;
  RuleResult Rule;
  Extended Fa = kUnknown, Fb = kUnknown;  // f at the ends where known
  Extended Doubt = 0;                     // the disagreement of this piece and its sibling with their parent
  bool Frozen = false;                    // cannot be halved
  Extended Error = 0;                     // the estimate the driver counts

  void Settle() {
    Extended e = std::max(Rule.Error, Doubt);
    const Extended width = std::fabs(B - A);
    for (const Extended end : {Fa, Fb})
      if (!std::isnan(end) && std::fabs(end) * width > kEndEvidence * Rule.Absolute) e = std::max(e, std::fabs(end) * width);
    Error = e;
  }
};

Piece Measured(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b, Extended fa, Extended fb) {
  Piece p{a, b, KronrodRule(f, c, a, b), fa, fb};
  p.Settle();
  return p;
}

// A piece whose middle is one of its ends, or whose halves would meet the function at the same
// Real6 nodes, cannot be refined.
bool Halvable(Extended left, Extended right) {
  const Extended mid = (left + right) / 2;
  return !(mid == left || mid == right || Real6(mid) == Real6(left) || Real6(mid) == Real6(right));
}

}  // namespace

AreaResult IntegrateCurve(const CurveEvaluator& f, const Coefficients& c, Extended a, Extended b, Tolerance tolerance,
                          int subdivisionLimit) {
  AreaResult result;
  if (a == b) {
    result.ToleranceMet = true;
    return result;
  }
  // The first rule alone is enough for most pieces: no list is made for them.
  Piece first = Measured(f, c, a, b, kUnknown, kUnknown);
  const auto limitFor = [&](Extended absolute, Extended floor) {
    return tolerance.Absolute + tolerance.Relative * absolute + tolerance.Floors * floor;
  };
  result.Value = first.Rule.Value;
  result.ErrorEstimate = first.Error;
  result.Floor = first.Rule.Floor;
  if (first.Error <= limitFor(first.Rule.Absolute, first.Rule.Floor)) {
    result.ToleranceMet = true;
    return result;
  }
  std::vector<Piece> pieces;
  pieces.reserve(static_cast<std::size_t>(subdivisionLimit) + 1);
  pieces.push_back(first);
  for (;;) {
    Extended value = 0, error = 0, floor = 0, absolute = 0, frozen = 0;
    Piece* worst = nullptr;
    for (Piece& p : pieces) {
      value += p.Rule.Value;
      error += p.Error;
      floor += p.Rule.Floor;
      absolute += p.Rule.Absolute;
      if (p.Frozen)
        frozen += p.Error;
      else if (!worst || p.Error - p.Rule.Floor > worst->Error - worst->Rule.Floor)
        worst = &p;  // the one with the most to gain from halving
    }
    result.Value = value;
    result.ErrorEstimate = error;
    result.Floor = floor;
    const Extended limit = limitFor(absolute, floor);
    if (error <= limit) {
      result.ToleranceMet = true;
      result.Stop = AreaStop::Met;
      return result;
    }
    // Below the floor the tolerance is never met: refine until the estimates are near the floor.
    if (limit < floor && error <= 1.5L * floor) {
      result.Stop = AreaStop::Precision;
      return result;
    }
    if (frozen > limit || !worst) {
      result.Stop = AreaStop::Indivisible;
      const auto largest = std::max_element(pieces.begin(), pieces.end(), [](const Piece& l, const Piece& r) {
        return (l.Frozen ? l.Error : -1) < (r.Frozen ? r.Error : -1);
      });
      result.StopAt = (largest->A + largest->B) / 2;
      return result;
    }
    if (result.Subdivisions >= subdivisionLimit) {
      result.Stop = limit < floor ? AreaStop::Precision : AreaStop::Limit;
      return result;
    }
    if (!Halvable(worst->A, worst->B)) {
      worst->Frozen = true;
      continue;
    }
    const Extended left = worst->A, right = worst->B, mid = (left + right) / 2;
    const Piece parent = *worst;
    Piece l = Measured(f, c, left, mid, parent.Fa, parent.Rule.Centre);
    Piece r = Measured(f, c, mid, right, parent.Rule.Centre, parent.Fb);
    // Halves that together disagree with their parent by more than their estimates are not taken
    // at their word: the disagreement stands as their error until their own halves confirm them.
    const Extended disagreement = std::fabs(l.Rule.Value + r.Rule.Value - parent.Rule.Value);
    if (disagreement > l.Error + r.Error) {
      l.Doubt = r.Doubt = disagreement / 2;
      l.Settle();
      r.Settle();
    }
    *worst = l;
    pieces.push_back(r);
    ++result.Subdivisions;
  }
}

}  // namespace veltrana
