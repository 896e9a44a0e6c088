// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Random formula texts for the tests that prove a faster evaluation against the plain one: every
// operator, sign and function of the language, literal and general powers, and literals and
// arguments that reach each fault (domain faults, divisions by zero, overflows) now and then.
#include <cstdint>
#include <string>

#include "functions/FormulaFunctions.h"

namespace veltrana::test {

class FormulaDraws {
 public:
  explicit FormulaDraws(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Bits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Bits() % static_cast<std::uint64_t>(n)); }
  Extended Between(Extended lo, Extended hi) {
    return lo + (hi - lo) * static_cast<Extended>(Bits() >> 11) / 9007199254740992.0L;
  }

  // A formula of X (and Y when `surface`), `depth` levels of operators at most.
  std::string Formula(int depth, bool surface) {
    if (depth <= 0 || Below(5) == 0) return Leaf(surface);
    switch (Below(10)) {
      case 0: return "-" + Formula(depth - 1, surface);
      case 1: {
        static const char* exponents[] = {"2", "3", "-1", "-2", "0", "1000", "-1000", "0.5", "A", "X"};
        return "(" + Formula(depth - 1, surface) + ")^" + exponents[Below(10)];
      }
      case 2:
      case 3: {
        const auto functions = FormulaFunctions();
        const FormulaFunction& f = functions[static_cast<std::size_t>(Below(static_cast<int>(functions.size())))];
        std::string text = std::string(f.Name) + "(" + Formula(depth - 1, surface);
        for (int k = 1; k < f.Arity; ++k) text += ", " + Formula(depth - 1, surface);
        return text + ")";
      }
      default: {
        static const char* ops[] = {"+", "-", "*", "/"};
        return "(" + Formula(depth - 1, surface) + ops[Below(4)] + Formula(depth - 1, surface) + ")";
      }
    }
  }

  std::string Leaf(bool surface) {
    static const char* literals[] = {"0", "1", "2", "0.5", "3.25", "pi", "e", "1e300", "1e-300", "1e4000", "1e-4940", "1770"};
    switch (Below(surface ? 5 : 4)) {
      case 0: return literals[Below(12)];
      case 1: return std::string(1, static_cast<char>('A' + Below(4)));
      case 4: return "Y";
      default: return "X";
    }
  }

  // An argument or coefficient: ordinary mostly, now and then zero, huge or tiny.
  Extended Argument() {
    static const Extended special[] = {0, 1, -1, 2, 1e30L, -1e30L, 1e-30L, 1e38L, 3e-39L, 1e10L, 20000};
    if (Below(4) == 0) return special[Below(11)];
    return Between(-5, 5);
  }

 private:
  std::uint64_t state_;
};

}  // namespace veltrana::test
