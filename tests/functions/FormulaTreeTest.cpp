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
#include "functions/FormulaTree.h"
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

// Formulas that are a sine or cosine as a whole take the reduced sine and cosine; the others the
// tree. Either way the bytes and faults are the plain loop's, also near the multiples of pi/2 where
// the reduction matters, beyond its bound, for a domain fault or an overflow inside the angle.
struct HeldCase {
  const char* Text;
  formula::HeldTrig Held;
};

TEST(FormulaTree, WholeSinesAndCosinesGiveThePlainLoopsBytes) {
  using formula::HeldTrig;
  const HeldCase cases[] = {
      {"A*sin(B*X+C)", HeldTrig::ScaledSin}, {"sin(B*X+C)*A", HeldTrig::ScaledSin},
      {"2.5*sin(X)", HeldTrig::ScaledSin},   {"sin(X)", HeldTrig::ScaledSin},
      {"cos(B*X)", HeldTrig::Cos},           {"A*sin(sqrt(X))", HeldTrig::ScaledSin},
      {"D*sin(exp(X))", HeldTrig::ScaledSin}, {"A*sin(X*X*X*X*X*X*X)", HeldTrig::ScaledSin},
      {"A*cos(X)", HeldTrig::None},          {"X*sin(X)", HeldTrig::None},
      {"-A*sin(X)", HeldTrig::None},         {"sin(X)+A", HeldTrig::None},
  };
  std::map<std::string, int> kinds;
  for (const HeldCase& hc : cases) {
    const auto f = CompileFormula(hc.Text, FormulaVariables::X);
    EXPECT_EQ(f->Program.Tree->Held, hc.Held) << hc.Text;
    Coefficients c{};
    c[0] = Real6(-3.25L);
    c[1] = Real6(7.0L);
    c[2] = Real6(0.5L);
    c[3] = Real6(1e30L);
    auto compare = [&](Extended arg) {
      const Real6 x(arg);
      const std::string plain = Outcome([&] { return EvaluateFormulaPlain(f->Program, c, x, Real6()); });
      const std::string tree = Outcome([&] { return EvaluateFormula(f->Program, c, x, Real6()); });
      ASSERT_EQ(tree, plain) << hc.Text << " at x = " << x.Value();
      ++kinds[plain.rfind("bytes", 0) == 0 ? "bytes" : plain];
    };
    for (int i = -20000; i <= 20000; ++i) compare(i * 0.0173L);
    for (int k = 1; k < 2000; k += 7)
      for (int d = -3; d <= 3; ++d) compare(k * 1.5707963267948966192L + d * 1e-9L);
    for (Extended big : {0x1p29L, 0x1p30L, 1e12L, -1e37L, 12000.0L}) compare(big);
  }
  for (const char* kind : {"bytes", "zero", "Floating point overflow"}) EXPECT_GT(kinds[kind], 0) << kind;
}

}  // namespace
}  // namespace veltrana::test
