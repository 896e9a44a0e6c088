// SPDX-License-Identifier: GPL-2.0-or-later
// Typed surfaces a row at a time against the formula evaluated at every sample: which formulas
// split, and over random joins of X, Y and constant parts the same bytes, the same domain zeros
// and the same first failure, wherever a row starts and however long its blocks are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "functions/Formula.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FormulaRows.h"
#include "tests/functions/RandomFormulas.h"

namespace veltrana::test {
namespace {

struct SplitCase {
  const char* Name;
  const char* Text;
  bool Splits;
};

const SplitCase kSplits[] = {
    {"CosSum", "A*cos(B*X)+C*cos(D*Y)", true},
    {"Product", "cos(X)*sin(Y)", true},
    {"SeveralJoins", "cos(X)*cos(Y)-sin(X)*sin(Y)+A", true},
    {"YFirst", "Y^2-X", true},
    {"OnlyX", "sin(X)/2", true},
    {"OnlyY", "ln(Y)", true},
    {"Constant", "A+B", true},
    {"MixedInAFunction", "cos(X+Y)", false},
    {"MixedInAQuotient", "X/(1+Y)", false},
    {"MixedInAPower", "(X+Y)^2", false},
    {"MixedUnderASign", "-(X+Y)", false},
    {"MixedPartOfAJoin", "A*cos(X*Y)+cos(Y)", false},
};

class FormulaRowsSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(FormulaRowsSplit, SplitsOnlyAtTopLevelJoins) {
  const SplitCase& s = GetParam();
  EXPECT_EQ(FormulaRowsOf(CompileFormula(s.Text, FormulaVariables::XY), {}) != nullptr, s.Splits) << s.Text;
}

INSTANTIATE_TEST_SUITE_P(Formulas, FormulaRowsSplit, ::testing::ValuesIn(kSplits),
                         [](const auto& row) { return std::string(row.param.Name); });

// "bytes" and the six bytes, or the failure's message.
std::string Outcome(Real6 v) {
  std::uint8_t b[6];
  v.ToBytes(b);
  std::uint64_t bits = 0;
  std::memcpy(&bits, b, 6);
  return std::to_string(bits);
}

std::vector<std::string> PerSample(const Formula& f, const Coefficients& c, Real6 x, const std::vector<Real6>& ys,
                                   std::size_t from) {
  std::vector<std::string> out;
  try {
    for (std::size_t j = from; j < ys.size(); ++j) out.push_back(Outcome(EvaluateFormulaPlain(f.Program, c, x, ys[j])));
  } catch (const MathError& e) {
    out.push_back(e.what());
  }
  return out;
}

// As the writer uses the rows: their values, the formula itself wherever they stop.
std::vector<std::string> ByRows(const SurfaceRows& rows, const Formula& f, const Coefficients& c, Real6 x,
                                const std::vector<Real6>& ys, std::size_t from, std::size_t block) {
  std::vector<std::string> out;
  std::vector<Real6> values(block);
  try {
    for (std::size_t j = from; j < ys.size();) {
      const std::size_t want = std::min(block, ys.size() - j);
      const std::size_t given = rows.Row(x, j, want, values.data());
      for (std::size_t k = 0; k < given; ++k) out.push_back(Outcome(values[k]));
      j += given;
      if (given < want) out.push_back(Outcome(EvaluateFormula(f.Program, c, x, ys[j++])));
    }
  } catch (const MathError& e) {
    out.push_back(e.what());
  }
  return out;
}

// A join of parts: X alone, Y alone (the same draws with Y for X) or neither.
std::string Joined(FormulaDraws& d, int depth) {
  if (depth == 0 || d.Below(3) == 0) {
    std::string part = d.Formula(3, false);
    const int kind = d.Below(5);
    if (kind >= 2)
      for (char& ch : part)
        if (ch == 'X') ch = kind == 4 ? 'B' : 'Y';
    return "(" + part + ")";
  }
  static const char* joins[] = {"+", "-", "*"};
  return Joined(d, depth - 1) + joins[d.Below(3)] + Joined(d, depth - 1);
}

TEST(FormulaRows, RowsGiveTheFormulasBytesAndFailures) {
  FormulaDraws d(0x5EED'0F'2026ULL);
  int rowsChecked = 0, failing = 0, zeros = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const auto f = CompileFormula(Joined(d, 3), FormulaVariables::XY);
    Coefficients c{};
    for (int k = 0; k < 4; ++k) c[k] = Real6(d.Argument());
    const auto rows = FormulaRowsOf(f, c);
    ASSERT_NE(rows, nullptr) << f->Text;
    std::vector<Real6> ys;
    for (int j = d.Below(40) + 1; j > 0; --j) ys.push_back(Real6(d.Argument()));
    rows->SetOrdinates(ys.data(), ys.size());
    for (int k = 0; k < 6; ++k) {
      const Real6 x(d.Argument());
      const std::size_t from = static_cast<std::size_t>(d.Below(static_cast<int>(ys.size())));
      const std::size_t block = static_cast<std::size_t>(d.Below(6) + 1) * 4;
      const auto expected = PerSample(*f, c, x, ys, from);
      ASSERT_EQ(ByRows(*rows, *f, c, x, ys, from, block), expected)
          << f->Text << " at x " << x.Value() << ", from " << from << ", block " << block;
      ++rowsChecked;
      failing += expected.back().find("Floating") == 0;
      for (const std::string& e : expected) zeros += e == "0";
    }
  }
  // The draws reached failures and domain zeros as well as whole rows.
  EXPECT_GT(failing, rowsChecked / 20);
  EXPECT_LT(failing, rowsChecked * 3 / 4);
  EXPECT_GT(zeros, rowsChecked);
}

// A part that is 0 by a domain fault is hoisted but still makes the whole sample 0, before a
// later part's failure; a failure in an earlier part still comes first.
TEST(FormulaRows, DomainFaultsOfAHoistedPartKeepTheirPlace) {
  const std::vector<Real6> ys = {Real6(-1.0L), Real6(0.0L), Real6(2.0L)};
  struct Case {
    const char* Text;
    Extended X;
  };
  for (const Case& k : {Case{"ln(X)*exp(Y*20000)", -1}, Case{"exp(Y*20000)*ln(X)", -1}, Case{"sqrt(Y)+1/X", 0},
                        Case{"1/X+sqrt(Y)", 0}, Case{"arcsin(X)-Y", 3}, Case{"X*1e4000*1e4000+ln(Y)", 1}}) {
    const auto f = CompileFormula(k.Text, FormulaVariables::XY);
    const auto rows = FormulaRowsOf(f, {});
    ASSERT_NE(rows, nullptr) << k.Text;
    rows->SetOrdinates(ys.data(), ys.size());
    EXPECT_EQ(ByRows(*rows, *f, {}, Real6(k.X), ys, 0, 8), PerSample(*f, {}, Real6(k.X), ys, 0)) << k.Text;
  }
}

// Exact general powers by rows, as per sample: a whole power of a negative base has its value, and
// one that cancels exactly divides by zero.
TEST(FormulaRows, ExactPowersByRows) {
  const std::vector<Real6> ys = {Real6(1.0L), Real6(-2.0L), Real6(0.5L)};
  const auto negative = CompileFormula("(-2)^(3^X)*Y", FormulaVariables::XY);
  const auto rows = FormulaRowsOf(negative, {});
  ASSERT_NE(rows, nullptr);
  rows->SetOrdinates(ys.data(), ys.size());
  EXPECT_EQ(ByRows(*rows, *negative, {}, Real6(1.0L), ys, 0, 8),
            (std::vector<std::string>{Outcome(Real6(-8.0L)), Outcome(Real6(16.0L)), Outcome(Real6(-4.0L))}));
  const auto cancels = CompileFormula("Y^A+1/(10^X-100)", FormulaVariables::XY);
  const auto cancelling = FormulaRowsOf(cancels, {Real6(2.0L)});
  ASSERT_NE(cancelling, nullptr);
  cancelling->SetOrdinates(ys.data(), ys.size());
  EXPECT_EQ(ByRows(*cancelling, *cancels, {Real6(2.0L)}, Real6(2.0L), ys, 0, 8),
            std::vector<std::string>{"Floating point division by zero"});
}

// A row the formula evaluates throughout is given whole.
TEST(FormulaRows, ARowWithoutFailuresIsGivenWhole) {
  std::vector<Real6> ys;
  for (int j = 0; j < 50; ++j) ys.push_back(Real6(0.01L + 0.3L * j));
  for (const char* text : {"A*cos(B*X)+C*cos(D*Y)", "cos(X)*cos(Y)-sin(X)*sin(Y)+A", "Y-X^2"}) {
    const auto f = CompileFormula(text, FormulaVariables::XY);
    const auto rows = FormulaRowsOf(f, {Real6(1.5L), Real6(0.5L), Real6(-2.0L), Real6(0.25L)});
    rows->SetOrdinates(ys.data(), ys.size());
    std::vector<Real6> out(ys.size());
    EXPECT_EQ(rows->Row(Real6(1.25L), 0, ys.size(), out.data()), ys.size()) << text;
  }
}

}  // namespace
}  // namespace veltrana::test
