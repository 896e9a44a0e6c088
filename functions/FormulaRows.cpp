// SPDX-License-Identifier: GPL-2.0-or-later
#include "functions/FormulaRows.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Errors.h"
#include "functions/FormulaTree.h"

namespace veltrana {

namespace {

using formula::Frame;
using formula::Kind;
using formula::Operand;

enum class Source : std::uint8_t { X, Y, Neither };
enum class State : std::uint8_t { Value, Domain, Fails };

// The parts a sample needs at most: a formula of more is evaluated per sample.
constexpr std::size_t kMaxParts = 32;

struct Part {
  Operand What;
  Source From;
  std::size_t Slot;  // its place among the parts of its source
};

// A step of the join, in the order the formula reads: a part's value, or +, - or * of the two
// values before.
struct Step {
  bool IsPart;
  std::size_t PartIndex;
  FormulaOp Op;
};

struct Evaluated {
  Extended V = 0;
  State S = State::Value;
};

Evaluated EvaluatePart(const Operand& o, const Coefficients& c, Real6 x, Real6 y) {
  Frame f{&c, x.Value(), y.Value()};
  try {
    const Extended v = formula::Value(o, f);
    if (f.Domain) return {0, State::Domain};
    return {v, State::Value};
  } catch (const MathError&) {
    return {0, State::Fails};
  }
}

inline Extended Join(FormulaOp op, Extended a, Extended b) {
  return op == FormulaOp::Add ? a + b : op == FormulaOp::Subtract ? a - b : a * b;
}

class FormulaRows final : public SurfaceRows {
 public:
  FormulaRows(std::shared_ptr<const Formula> f, const Coefficients& c) : formula_(std::move(f)), c_(c) {}

  // Splits the formula and evaluates its constant parts; false when it does not split.
  bool Prepare() {
    if (!Split(formula_->Program.Tree->Root) || parts_.size() > kMaxParts) return false;
    for (Part& p : parts_) {
      if (p.From == Source::X) {
        p.Slot = xParts_++;
      } else if (p.From == Source::Y) {
        p.Slot = yParts_++;
      } else {
        p.Slot = constants_.size();
        constants_.push_back(EvaluatePart(p.What, c_, Real6(), Real6()));
      }
    }
    // One join of an X part and a Y part (either first) takes the short loop.
    simple_ = steps_.size() == 3 && xParts_ == 1 && yParts_ == 1;
    return true;
  }

  void SetOrdinates(const Real6* ys, std::size_t count) override {
    columns_.assign(count * yParts_, Evaluated{});
    for (std::size_t j = 0; j < count; ++j)
      for (const Part& p : parts_)
        if (p.From == Source::Y) columns_[j * yParts_ + p.Slot] = EvaluatePart(p.What, c_, Real6(), ys[j]);
  }

  std::size_t Row(Real6 x, std::size_t from, std::size_t count, Real6* out) const override {
    Evaluated xs[kMaxParts];
    for (const Part& p : parts_)
      if (p.From == Source::X) xs[p.Slot] = EvaluatePart(p.What, c_, x, Real6());
    std::size_t k = 0;
    try {
      if (simple_ && xs[0].S == State::Value) {
        const FormulaOp op = steps_[2].Op;
        const bool xFirst = parts_[steps_[0].PartIndex].From == Source::X;
        const Extended s = xs[0].V;
        const Evaluated* column = columns_.data() + from;
        for (; k < count; ++k) {
          if (column[k].S != State::Value) {
            if (!Sample(xs, from + k, out[k])) return k;
            continue;
          }
          const Extended r = xFirst ? Join(op, s, column[k].V) : Join(op, column[k].V, s);
          if (!std::isfinite(r)) return k;
          out[k] = Real6(r);
        }
        return k;
      }
      for (; k < count; ++k)
        if (!Sample(xs, from + k, out[k])) return k;
    } catch (const MathError&) {
    }
    return k;
  }

 private:
  bool Split(const Operand& o) {
    const bool both = o.Uses == (formula::kUsesX | formula::kUsesY);
    if (both && o.K == Kind::Node &&
        (o.N->Op == FormulaOp::Add || o.N->Op == FormulaOp::Subtract || o.N->Op == FormulaOp::Multiply)) {
      if (!Split(o.N->Args[0]) || !Split(o.N->Args[1])) return false;
      steps_.push_back({false, 0, o.N->Op});
      return true;
    }
    if (both) return false;
    const Source from = o.Uses == formula::kUsesX ? Source::X : o.Uses == formula::kUsesY ? Source::Y : Source::Neither;
    steps_.push_back({true, parts_.size(), FormulaOp::Add});
    parts_.push_back({o, from, 0});
    return true;
  }

  // One sample by the join steps; false where the formula itself must be evaluated.
  bool Sample(const Evaluated* xs, std::size_t column, Real6& out) const {
    Extended stack[kMaxParts];
    std::size_t top = 0;
    const Evaluated* ys = columns_.data() + column * yParts_;
    for (const Step& s : steps_) {
      if (s.IsPart) {
        const Part& p = parts_[s.PartIndex];
        const Evaluated& e = p.From == Source::X ? xs[p.Slot] : p.From == Source::Y ? ys[p.Slot] : constants_[p.Slot];
        if (e.S == State::Domain) {
          // The first fault the formula meets is this domain fault: the sample is 0.
          out = Real6();
          return true;
        }
        if (e.S == State::Fails) return false;
        stack[top++] = e.V;
        continue;
      }
      --top;
      const Extended r = Join(s.Op, stack[top - 1], stack[top]);
      if (!std::isfinite(r)) return false;
      stack[top - 1] = r;
    }
    out = Real6(stack[0]);
    return true;
  }

  std::shared_ptr<const Formula> formula_;  // keeps the tree the parts point into
  Coefficients c_;
  std::vector<Part> parts_;
  std::vector<Step> steps_;
  std::vector<Evaluated> constants_;
  std::size_t xParts_ = 0, yParts_ = 0;
  bool simple_ = false;
  std::vector<Evaluated> columns_;  // yParts_ values per column
};

}  // namespace

std::unique_ptr<SurfaceRows> FormulaRowsOf(std::shared_ptr<const Formula> formula, const Coefficients& c) {
  if (!formula || !formula->Program.Tree) return nullptr;
  auto rows = std::make_unique<FormulaRows>(std::move(formula), c);
  if (!rows->Prepare()) return nullptr;
  return rows;
}

}  // namespace veltrana
