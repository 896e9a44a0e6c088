// SPDX-License-Identifier: GPL-2.0-or-later
// The formula's tree, the form every caller evaluates, against the plain postfix loop: over many
// random formulas and points, the same six bytes or the same error, fault for fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "core/Errors.h"
#include "functions/Formula.h"
#include "functions/FormulaEvaluator.h"
#include "tests/functions/RandomFormulas.h"

namespace veltrana::test {
namespace {

// "bytes" with the six bytes, or the error's message.
template <typename Call>
std::string Outcome(Call call) {
  try {
    std::uint8_t b[6];
    call().ToBytes(b);
    std::uint64_t bits = 0;
    std::memcpy(&bits, b, 6);
    return bits == 0 ? "zero" : "bytes " + std::to_string(bits);
  } catch (const MathError& e) {
    return e.what();
  }
}

TEST(FormulaTree, GivesThePlainLoopsBytesAndFaults) {
  FormulaDraws draws(0x7EE5'F00DULL);
  std::map<std::string, int> kinds;  // how often each outcome came up
  int compared = 0;
  for (int i = 0; i < 3000; ++i) {
    const bool surface = draws.Below(2) == 0;
    const std::string text = draws.Formula(5, surface);
    const auto f = CompileFormula(text, surface ? FormulaVariables::XY : FormulaVariables::X);
    for (int k = 0; k < 12; ++k) {
      Coefficients c{};
      for (int j = 0; j < 4; ++j) c[j] = Real6(draws.Argument());
      const Real6 x(draws.Argument());
      const Real6 y(draws.Argument());
      const std::string plain = Outcome([&] { return EvaluateFormulaPlain(f->Program, c, x, y); });
      const std::string tree = Outcome([&] { return EvaluateFormula(f->Program, c, x, y); });
      ASSERT_EQ(tree, plain) << text << " at x = " << x.Value() << ", y = " << y.Value() << ", A = " << c[0].Value();
      ++kinds[plain.rfind("bytes", 0) == 0 ? "bytes" : plain];
      ++compared;
    }
  }
  EXPECT_EQ(compared, 36000);
  // The draws reached every outcome often enough to prove the order of faults.
  for (const char* kind : {"bytes", "zero", "Floating point overflow", "Floating point division by zero"})
    EXPECT_GT(kinds[kind], compared / 50) << kind;
}

}  // namespace
}  // namespace veltrana::test
