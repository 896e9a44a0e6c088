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

// A piece knows the largest values its ancestors' nodes met within it (its witnesses). When one of
// them strays from the piece's mean, times the piece's width, by this many times the spread of the
// piece's own values, its nodes stepped over what the ancestors saw.
constexpr Extended kWitnessRatio = 32;
constexpr std::size_t kWitnesses = 4;

struct Witness {
  Extended X = 0, F = 0;
};

struct Piece {
  Extended A, B;
  RuleResult Rule;
  Witness Seen[kWitnesses];  // by the ancestors, the largest |f| first
  std::size_t Witnesses = 0;
  Extended Doubt = 0;   // the disagreement of this piece and its sibling with their parent
  bool Frozen = false;  // cannot be halved
  Extended Error = 0;   // the estimate the driver counts

  void Settle() {
    Extended e = std::max(Rule.Error, Doubt);
    for (std::size_t i = 0; i < Witnesses; ++i) {
      const Extended missed = std::fabs(Seen[i].F * (B - A) - Rule.Value);
      if (missed > kWitnessRatio * Rule.Spread) e = std::max(e, missed);
    }
    Error = e;
  }

  // Keeps the value met at x among the largest ones.
  void Witnessed(Extended x, Extended f) {
    if (!(std::min(A, B) <= x && x <= std::max(A, B)) || f == 0) return;
    std::size_t at = Witnesses;
    while (at > 0 && std::fabs(Seen[at - 1].F) < std::fabs(f)) --at;
    if (at >= kWitnesses) return;
    for (std::size_t i = std::min(Witnesses, kWitnesses - 1); i > at; --i) Seen[i] = Seen[i - 1];
    Seen[at] = {x, f};
    Witnesses = std::min(Witnesses + 1, kWitnesses);
  }
};

Piece Measured(const CurveEvaluator& f, const Coefficients& c, const Piece* parent, Extended a, Extended b) {
  Piece p{a, b, KronrodRule(f, c, a, b)};
  if (parent) {
    for (std::size_t i = 0; i < parent->Witnesses; ++i) p.Witnessed(parent->Seen[i].X, parent->Seen[i].F);
    for (std::size_t i = 0; i < 15; ++i) p.Witnessed(parent->Rule.Nodes[i], parent->Rule.Values[i]);
  }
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
  Piece first = Measured(f, c, nullptr, a, b);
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
    Piece l = Measured(f, c, &parent, left, mid);
    Piece r = Measured(f, c, &parent, mid, right);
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
