// SPDX-License-Identifier: GPL-2.0-or-later
// Files of typed surfaces, which the writer evaluates a row at a time when the formula splits,
// against the plain per-sample loop of the formula's postfix code: byte for byte, and the same
// failure, on one thread and on several whose runs start inside rows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "functions/Formula.h"
#include "functions/FormulaEvaluator.h"
#include "functions/FormulaRows.h"
#include "functions/ListFunctions.h"
#include "samplefile/SampleFileWriter.h"
#include "tests/functions/RandomFormulas.h"
#include "tests/support/PerSampleSurfaceFile.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using Bytes = std::vector<std::uint8_t>;


// Ranges of up to some dozens of lines, across zero, or far out where exponentials overflow.
SampleRange RandomRange(test::FormulaDraws& d) {
  const Real6 min(d.Below(5) == 0 ? d.Between(-3000, 3000) : d.Between(-6, 6));
  const Real6 del(d.Between(0.01L, 0.5L));
  const Real6 max(min + del * static_cast<Extended>(d.Below(40)));
  return {min, max, del};
}

std::string Part(test::FormulaDraws& d, char variable) {
  std::string part = d.Formula(2, false);
  for (char& ch : part)
    if (ch == 'X') ch = variable;
  return "(" + part + ")";
}

TEST(FormulaRowsFile, FilesWrittenByRowsAreThoseOfThePerSampleLoop) {
  test::TempFolder dir;
  const std::string path = dir.File("rows.rlt");
  test::FormulaDraws d(0xF11E'2026ULL);
  static const char* joins[] = {"+", "-", "*"};
  int written = 0, failed = 0;
  for (int trial = 0; trial < 60; ++trial) {
    std::string text = Part(d, 'X') + joins[d.Below(3)] + Part(d, 'Y');
    if (d.Below(3) == 0) text += joins[d.Below(3)] + Part(d, d.Below(2) ? 'X' : 'A');
    SampleRequest q;
    q.Layout = Page::XYZ;
    q.FunctionIndex = kSurfaceFormulaIndex;
    q.FunctionFormula = CompileFormula(text, FormulaVariables::XY);
    ASSERT_NE(FormulaRowsOf(q.FunctionFormula, {}), nullptr) << text;
    for (int k = 0; k < 4; ++k) q.FunctionCoefficients[k] = Real6(d.Argument());
    q.X = RandomRange(d);
    q.Y = RandomRange(d);
    const test::FileOutcome expected = test::PerSampleSurfaceFile(
        q, [&q](Real6 x, Real6 y) { return EvaluateFormulaPlain(q.FunctionFormula->Program, q.FunctionCoefficients, x, y); });
    for (const SamplingOptions o : {SamplingOptions{.Threads = 1}, SamplingOptions{.Threads = 4, .RunSamples = 37}}) {
      std::string error;
      try {
        WriteSampleFile(path, q, o);
      } catch (const MathError& e) {
        error = e.what();
      }
      EXPECT_EQ(error, expected.error) << text << ", threads " << o.Threads;
      if (error.empty() && expected.error.empty()) {
        std::ifstream in(path, std::ios::binary);
        const Bytes got{std::istreambuf_iterator<char>(in), {}};
        EXPECT_TRUE(got == expected.bytes) << text << ", threads " << o.Threads;
      }
    }
    (expected.error.empty() ? written : failed)++;
  }
  EXPECT_GT(written, 20);
  EXPECT_GT(failed, 5);
}

}  // namespace
}  // namespace veltrana
