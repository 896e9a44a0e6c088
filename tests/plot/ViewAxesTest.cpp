// SPDX-License-Identifier: GPL-2.0-or-later
// The coordinate system of a view: round ticks, 4 to 10 an axis, labelled with the digits that
// tell them apart, and axes along the left and bottom edges when the view does not hold 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
#include "plot/ViewAxes.h"

namespace veltrana {
namespace {

struct TickCase {
  const char* name;
  Extended min, max;
  std::vector<std::string> labels;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class RoundTicksTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(RoundTicksTest, LabelsAreRoundAndTellTheTicksApart) {
  const TickCase& c = GetParam();
  const RoundTicks t = ChooseRoundTicks(c.min, c.max);
  std::vector<std::string> labels;
  for (int i = 0; i < t.Count; ++i) labels.push_back(RoundTickLabel(t, i));
  EXPECT_EQ(labels, c.labels);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RoundTicksTest,
    ::testing::Values(
        TickCase{"dialog default", -3, 3, {"-3", "-2", "-1", "0", "1", "2", "3"}},
        TickCase{"halves", -1.5L, 1.5L, {"-1.5", "-1.0", "-0.5", "0", "0.5", "1.0", "1.5"}},
        TickCase{"off the origin", 0.25L, 1.75L, {"0.4", "0.6", "0.8", "1.0", "1.2", "1.4", "1.6"}},
        TickCase{"fives", -30, 30, {"-30", "-20", "-10", "0", "10", "20", "30"}},
        TickCase{"wide", -2.2e6L, 1e6L, {"-2000000", "-1500000", "-1000000", "-500000", "0", "500000", "1000000"}},
        TickCase{"narrow far out", 100.0012L, 100.0047L,
                 {"100.0015", "100.0020", "100.0025", "100.0030", "100.0035", "100.0040", "100.0045"}},
        TickCase{"negative only", -9.7L, -2.1L, {"-9", "-8", "-7", "-6", "-5", "-4", "-3"}},
        // Fixed point while the largest tick lies from 1e-4 up to below 1e10, else scientific.
        TickCase{"just fixed, small", -0.00021L, 0.00021L,
                 {"-0.00020", "-0.00015", "-0.00010", "-0.00005", "0", "0.00005", "0.00010", "0.00015", "0.00020"}},
        TickCase{"tiny", -0.000021L, 0.000021L,
                 {"-2e-5", "-1.5e-5", "-1e-5", "-5e-6", "0", "5e-6", "1e-5", "1.5e-5", "2e-5"}},
        TickCase{"tiny off the origin", 2.5e-30L, 3.2e-30L,
                 {"2.5e-30", "2.6e-30", "2.7e-30", "2.8e-30", "2.9e-30", "3e-30", "3.1e-30", "3.2e-30"}},
        TickCase{"just fixed, large", 0, 9.9e9L,
                 {"0", "1000000000", "2000000000", "3000000000", "4000000000", "5000000000", "6000000000",
                  "7000000000", "8000000000", "9000000000"}},
        TickCase{"large", 0, 1e10L, {"0", "2e9", "4e9", "6e9", "8e9", "1e10"}},
        TickCase{"huge", -1e38L, 1.5e38L, {"-1e38", "-5e37", "0", "5e37", "1e38", "1.5e38"}},
        TickCase{"huge and narrow", 1.0000002e20L, 1.0000009e20L,
                 {"1.0000002e20", "1.0000003e20", "1.0000004e20", "1.0000005e20", "1.0000006e20", "1.0000007e20",
                  "1.0000008e20", "1.0000009e20"}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(RoundTicksSweep, EveryWidthGivesFourToTenRoundTicks) {
  for (Extended width = 1e-6L; width < 1e9L; width *= 1.0137L) {
    for (const Extended start : {-width / 2, 0.3L * width, -7.77L * width}) {
      const RoundTicks t = ChooseRoundTicks(start, start + width);
      ASSERT_GE(t.Count, 4) << start << " + " << width;
      ASSERT_LE(t.Count, 10) << start << " + " << width;
      const Extended mantissa = t.Step / std::pow(10.0L, std::floor(std::log10(t.Step) + 1e-9L));
      ASSERT_TRUE(std::fabs(mantissa - 1) < 1e-9L || std::fabs(mantissa - 2) < 1e-9L ||
                  std::fabs(mantissa - 5) < 1e-9L)
          << t.Step;
      // Neighbouring labels differ.
      for (int i = 1; i < t.Count; ++i) ASSERT_NE(RoundTickLabel(t, i - 1), RoundTickLabel(t, i));
    }
  }
}

// From the tiniest views to the widest a Real6 holds, every label is short and tells its tick apart
// from its neighbours; the form changes only at the thresholds.
TEST(RoundTicksSweep, HugeAndTinyViewsLabelInScientificForm) {
  for (Extended width = 1e-36L; width < 1e38L; width *= 1.37L) {
    for (const Extended start : {-width / 2, 0.3L * width, -7.77L * width}) {
      const RoundTicks t = ChooseRoundTicks(start, start + width);
      const Extended largest = std::max(std::fabs(t.FirstMultiple * t.Step),
                                        std::fabs((t.FirstMultiple + t.Count - 1) * t.Step));
      ASSERT_EQ(t.Scientific, largest < 1e-4L || largest >= 1e10L) << start << " + " << width;
      for (int i = 0; i < t.Count; ++i) {
        const std::string label = RoundTickLabel(t, i);
        ASSERT_LE(label.size(), t.Scientific ? 9u : 13u) << label;
        ASSERT_EQ(label.find('e') != std::string::npos, t.Scientific && t.FirstMultiple + i != 0) << label;
        // The label reads back as the tick's value.
        const Extended value = static_cast<Extended>(t.FirstMultiple + i) * t.Step;
        ASSERT_LE(std::fabs(std::strtold(label.c_str(), nullptr) - value), 1e-12L * std::fabs(value)) << label;
        if (i > 0) ASSERT_NE(RoundTickLabel(t, i - 1), label);
      }
    }
  }
}

// The axis lines: black pixels along the row or column where they should stand.
int BlackInRow(const RasterSurface& s, int y, int x0, int x1) {
  int n = 0;
  for (int x = x0; x < x1; ++x) n += s.GetPixel(x, y) == clBlack ? 1 : 0;
  return n;
}
int BlackInColumn(const RasterSurface& s, int x, int y0, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y) n += s.GetPixel(x, y) == clBlack ? 1 : 0;
  return n;
}

TEST(ViewAxesTest, AxesStandAtZeroOrAlongTheLeftAndBottomEdges) {
  const Pane pane{0, 0, 585, 321};
  const struct {
    const char* name;
    Extended x0, x1, y0, y1;
    int column, row;  // where the vertical and the horizontal axis stand
  } cases[] = {
      {"both hold 0", -3, 3, -3, 3, 293, 161},
      {"X without 0", 1, 5, -3, 3, 25, 161},
      {"Y without 0", -3, 3, 0.25L, 1.75L, 293, 296},
      {"neither", -9, -2, 10, 20, 25, 296},
  };
  for (const auto& c : cases) {
    RasterSurface s(585, 321);
    SetupCanvas(s);
    ClearImage(s);
    DrawViewAxes2D(s, pane, {Real6(c.x0), Real6(c.x1), Real6(1.0L)}, {Real6(c.y0), Real6(c.y1), Real6(1.0L)},
                   clBlack);
    EXPECT_EQ(BlackInRow(s, c.row, 25, 560), 535) << c.name;
    // Above the horizontal axis: below it the labels of its ticks may cover the vertical one.
    EXPECT_EQ(BlackInColumn(s, c.column, 25, c.row + 1), c.row - 24) << c.name;
  }
}

}  // namespace
}  // namespace veltrana
