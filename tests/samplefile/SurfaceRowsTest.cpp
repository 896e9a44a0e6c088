// SPDX-License-Identifier: GPL-2.0-or-later
// The surfaces of an X and a Y term evaluated a row at a time against the surface function called
// for every sample: the same bits at random coefficients and ranges, the same first failure, and
// whole files written through the row form identical to the per-sample loop's, byte for byte.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/RecordFile.h"
#include "functions/FunctionTable.h"
#include "functions/SurfaceRows.h"
#include "samplefile/SampleFileWriter.h"
#include "tests/support/PerSampleSurfaceFile.h"
#include "tests/support/TempFolder.h"

namespace veltrana {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Surface list positions whose formula joins an X term and a Y term, and the two that mix them.
constexpr std::uint8_t kSeparable[] = {0, 1, 3, 5, 6, 7};
constexpr std::uint8_t kMixed[] = {2, 4};

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Bits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Bits() % static_cast<std::uint64_t>(n)); }
  // Uniform in [lo, hi), held as a Real6.
  Real6 Between(Extended lo, Extended hi) {
    return Real6(lo + (hi - lo) * static_cast<Extended>(Bits() >> 11) / 9007199254740992.0L);
  }
  // A coefficient: ordinary values mostly, and now and then one that reaches a guard, a bound or a
  // failure (0, the quadrics' 0.001 bound, exponents that overflow, B = -1 for Padd's zero divisor).
  Real6 Coefficient() {
    static const Extended special[] = {0, 0.001L, -0.001L, 0.0009L, -1, 1, 60, -60, 1e30L, 1e-30L};
    if (Below(3) == 0) return Real6(special[Below(std::size(special))]);
    return Between(-4, 4);
  }

 private:
  std::uint64_t state_;
};

Coefficients RandomCoefficients(Random& r) {
  Coefficients c{};
  for (int k = 0; k < 4; ++k) c[k] = r.Coefficient();
  return c;
}

// Ranges of up to some dozens of lines, across zero and the Padd guard at 0.001, or far out.
SampleRange RandomRange(Random& r) {
  const Real6 min = r.Below(4) == 0 ? r.Between(-0.01L, 0.01L) : r.Between(-6, 6);
  const Real6 del = r.Below(6) == 0 ? r.Between(-0.3L, -0.01L) : r.Between(0.0005L, 0.4L);
  const Real6 max(min + del * static_cast<Extended>(r.Below(40)));
  return {min, max, del};
}

// What the per-sample loop gives for one row, from column `from` on: the values, then the
// failure's message if a sample fails.
struct RowOutcome {
  std::vector<double> values;
  std::string error;
  bool operator==(const RowOutcome&) const = default;
};

RowOutcome PerSample(SurfaceFunction f, const Coefficients& c, Real6 x, const std::vector<Real6>& ys, std::size_t from) {
  RowOutcome out;
  try {
    for (std::size_t j = from; j < ys.size(); ++j) out.values.push_back(f(c, x, ys[j]).Value());
  } catch (const MathError& e) {
    out.error = e.what();
  }
  return out;
}

// The row form as the writer uses it: the values it gives, the surface function wherever it stops.
RowOutcome ByRows(const SurfaceRows& rows, SurfaceFunction f, const Coefficients& c, Real6 x,
                  const std::vector<Real6>& ys, std::size_t from, std::size_t block) {
  RowOutcome out;
  std::vector<Real6> values(block);
  try {
    for (std::size_t j = from; j < ys.size();) {
      const std::size_t want = std::min(block, ys.size() - j);
      const std::size_t given = rows.Row(x, j, want, values.data());
      for (std::size_t k = 0; k < given; ++k) out.values.push_back(values[k].Value());
      j += given;
      if (given < want) out.values.push_back(f(c, x, ys[j++]).Value());
    }
  } catch (const MathError& e) {
    out.error = e.what();
  }
  return out;
}

TEST(SurfaceRows, OnlyTheSurfacesOfAnXAndAYTermHaveARowForm) {
  const Coefficients c{};
  for (const std::uint8_t i : kSeparable) EXPECT_NE(SurfaceRowsOf(SurfaceFunctionAt(i), c), nullptr) << int(i);
  for (const std::uint8_t i : kMixed) EXPECT_EQ(SurfaceRowsOf(SurfaceFunctionAt(i), c), nullptr) << int(i);
}

TEST(SurfaceRows, RowsGiveTheSurfaceFunctionsBitsAndFailures) {
  Random r(0x0DD5'EED5ULL);
  int failing = 0, rowsChecked = 0;
  for (const std::uint8_t i : kSeparable) {
    const SurfaceFunction f = SurfaceFunctionAt(i);
    SCOPED_TRACE(FunctionTable[kCurveCount + i].ListText);
    for (int trial = 0; trial < 150; ++trial) {
      const Coefficients c = RandomCoefficients(r);
      std::vector<Real6> ys;
      for (int j = r.Below(70) + 1; j > 0; --j) ys.push_back(r.Below(10) == 0 ? Real6(0.001L) : r.Between(-8, 8));
      const auto rows = SurfaceRowsOf(f, c);
      ASSERT_NE(rows, nullptr);
      rows->SetOrdinates(ys.data(), ys.size());
      for (int k = 0; k < 8; ++k) {
        const Real6 x = r.Below(10) == 0 ? Real6(0.001L) : r.Between(-8, 8);
        const std::size_t from = static_cast<std::size_t>(r.Below(static_cast<int>(ys.size())));
        const std::size_t block = static_cast<std::size_t>(r.Below(9) + 1) * 8;
        const RowOutcome expected = PerSample(f, c, x, ys, from);
        EXPECT_EQ(ByRows(*rows, f, c, x, ys, from, block), expected)
            << "x " << x.Value() << ", from " << from << ", block " << block;
        failing += !expected.error.empty();
        ++rowsChecked;
      }
    }
  }
  // The draws reached failures as well as whole rows.
  EXPECT_GT(failing, rowsChecked / 100);
  EXPECT_LT(failing, rowsChecked / 2);
}

// A row the surface function can evaluate throughout is given whole, not left to it sample by
// sample.
TEST(SurfaceRows, ARowWithoutFailuresIsGivenWhole) {
  const Coefficients c = {Real6(1.5L), Real6(0.5L), Real6(-2.0L), Real6(0.25L)};
  std::vector<Real6> ys;
  for (int j = 0; j < 50; ++j) ys.push_back(Real6(0.01L + 0.3L * j));
  for (const std::uint8_t i : kSeparable) {
    const auto rows = SurfaceRowsOf(SurfaceFunctionAt(i), c);
    rows->SetOrdinates(ys.data(), ys.size());
    std::vector<Real6> out(ys.size());
    EXPECT_EQ(rows->Row(Real6(1.25L), 0, ys.size(), out.data()), ys.size()) << int(i);
  }
}


TEST(SurfaceRows, FilesWrittenByRowsAreThoseOfThePerSampleLoop) {
  test::TempFolder dir;
  const std::string path = dir.File("rows.rlt");
  Random r(0xF11E'5EEDULL);
  int written = 0, failed = 0;
  for (const std::uint8_t i : kSeparable) {
    SCOPED_TRACE(FunctionTable[kCurveCount + i].ListText);
    for (int trial = 0; trial < 24; ++trial) {
      SampleRequest q;
      q.Layout = Page::XYZ;
      q.FunctionIndex = i;
      q.FunctionCoefficients = RandomCoefficients(r);
      q.X = RandomRange(r);
      q.Y = RandomRange(r);
      const SurfaceFunction f = SurfaceFunctionAt(q.FunctionIndex);
      const test::FileOutcome expected =
          test::PerSampleSurfaceFile(q, [&](Real6 x, Real6 y) { return f(q.FunctionCoefficients, x, y); });
      // One thread, and several with runs that start inside rows.
      for (const SamplingOptions o : {SamplingOptions{.Threads = 1}, SamplingOptions{.Threads = 4, .RunSamples = 37}}) {
        std::string error;
        try {
          WriteSampleFile(path, q, o);
        } catch (const MathError& e) {
          error = e.what();
        }
        EXPECT_EQ(error, expected.error) << "trial " << trial << ", threads " << o.Threads;
        if (error.empty() && expected.error.empty()) {
          std::ifstream in(path, std::ios::binary);
          const Bytes got{std::istreambuf_iterator<char>(in), {}};
          EXPECT_TRUE(got == expected.bytes) << "trial " << trial << ", threads " << o.Threads;
        }
      }
      (expected.error.empty() ? written : failed)++;
    }
  }
  EXPECT_GT(written, 60);
  EXPECT_GT(failed, 3);
}

}  // namespace
}  // namespace veltrana
