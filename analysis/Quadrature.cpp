// SPDX-License-Identifier: GPL-2.0-or-later
// The classic globally adaptive scheme (always bisect the piece whose error estimate is largest),
// with two checks of the halves it produces and a stop that says which limit it met.
#include "analysis/Quadrature.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace veltrana {

namespace {

// A piece knows the values its ancestors' nodes met within it that its own polynomial (through its
// 15 values) misses most (its witnesses). When one of them, times the piece's width, is off by this
// many times the piece's error estimate, its nodes stepped over what the ancestors saw.
constexpr Extended kWitnessRatio = 32;
constexpr std::size_t kWitnesses = 4;

struct Witness {
  Extended X = 0, F = 0, Off = 0;  // where, the value, and how far the piece's polynomial is from it
};

struct Piece {
  Extended A, B;
  RuleResult Rule;
  Witness Seen[kWitnesses];  // the farthest off first
  std::size_t Witnesses = 0;
  Extended Doubt = 0;   // the disagreement of this piece and its sibling with their parent
  bool Frozen = false;  // cannot be halved
  Extended Error = 0;   // the estimate the driver counts

  void Settle() {
    Extended e = std::max(Rule.Error, Doubt);
    if (Witnesses > 0) {
      const Extended missed = Seen[0].Off * std::fabs(B - A);
      if (missed > kWitnessRatio * Rule.Error) e = std::max(e, missed);
    }
    Error = e;
  }
};

// The polynomial through a piece's 15 values, in barycentric form on its nodes scaled to [-1, 1].
class PiecePolynomial {
 public:
  explicit PiecePolynomial(const Piece& p) : p_(p), centre_((p.A + p.B) / 2), half_((p.B - p.A) / 2) {
    for (std::size_t j = 0; j < 15; ++j) t_[j] = (p.Rule.Nodes[j] - centre_) / half_;
    for (std::size_t j = 0; j < 15; ++j) {
      w_[j] = 1;
      for (std::size_t k = 0; k < 15; ++k)
        if (k != j) w_[j] /= t_[j] - t_[k];
    }
  }
  Extended At(Extended x) const {
    const Extended u = (x - centre_) / half_;
    Extended num = 0, den = 0;
    for (std::size_t j = 0; j < 15; ++j) {
      if (u == t_[j]) return p_.Rule.Values[j];
      num += w_[j] * p_.Rule.Values[j] / (u - t_[j]);
      den += w_[j] / (u - t_[j]);
    }
    return num / den;
  }

 private:
  const Piece& p_;
  Extended centre_, half_;
  Extended t_[15], w_[15];
};

// Keeps the value met at x among the farthest off the piece's polynomial.
void Witnessed(Piece& p, const PiecePolynomial& poly, Extended x, Extended f) {
  if (!(std::min(p.A, p.B) <= x && x <= std::max(p.A, p.B))) return;
  const Extended off = std::fabs(f - poly.At(x));
  if (!(off > 0)) return;
  std::size_t at = p.Witnesses;
  while (at > 0 && p.Seen[at - 1].Off < off) --at;
  if (at >= kWitnesses) return;
  for (std::size_t i = std::min(p.Witnesses, kWitnesses - 1); i > at; --i) p.Seen[i] = p.Seen[i - 1];
  p.Seen[at] = {x, f, off};
  p.Witnesses = std::min(p.Witnesses + 1, kWitnesses);
}

Piece Measured(const CurveEvaluator& f, const Coefficients& c, const Piece* parent, Extended a, Extended b) {
  Piece p{a, b, KronrodRule(f, c, a, b)};
  if (parent) {
    const PiecePolynomial poly(p);
    for (std::size_t i = 0; i < parent->Witnesses; ++i) Witnessed(p, poly, parent->Seen[i].X, parent->Seen[i].F);
    for (std::size_t i = 0; i < 15; ++i) Witnessed(p, poly, parent->Rule.Nodes[i], parent->Rule.Values[i]);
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
  pieces.reserve(32);  // most areas and steps need no more; a running integral makes many lists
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
