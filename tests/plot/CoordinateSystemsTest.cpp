// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CoordinateSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "plot/Mapping.h"
#include "plot/RasterSurface.h"
#include "plot/SvgSurface.h"
#include "plot/SvgSurfaceMerge.h"
#include "plot/TickWalk.h"

namespace veltrana {
namespace {

constexpr Pane kWhole{0, 0, 585, 321};

AxisRange Range(Extended min, Extended max, Extended del = 1) { return {Real6(min), Real6(max), Real6(del)}; }

struct Label {
  std::int64_t x, y;
  std::string text;
  friend bool operator==(const Label&, const Label&) = default;
};
std::ostream& operator<<(std::ostream& o, const Label& l) { return o << "(" << l.x << "," << l.y << ",'" << l.text << "')"; }

std::vector<Label> LabelsOf(const RasterSurface& s) {
  std::vector<Label> labels;
  for (const auto& t : s.Texts()) labels.push_back({t.X, t.Y, t.Text});
  return labels;
}

RasterSurface ClearedPicture() {
  RasterSurface s(585, 321);
  SetupCanvas(s);
  ClearImage(s);
  return s;
}

TEST(CoordinateSystemsTest, WorkedExample2D) {
  RasterSurface s = ClearedPicture();
  DrawAxes2D(s, kWhole, Range(-3, 3), Range(-3, 3), clBlack);
  const std::vector<Label> expected = {
      {283, 167, "0"},
      {194, 167, "-1.0"}, {105, 167, "-2.0"}, {16, 167, "-3.0"},
      {372, 167, " 1.0"}, {461, 167, " 2.0"}, {550, 167, " 3.0"},
      {263, 200, "-1.0"}, {263, 245, "-2.0"}, {263, 291, "-3.0"},
      {263, 110, " 1.0"}, {263, 65, " 2.0"},  {263, 19, " 3.0"},
  };
  EXPECT_EQ(LabelsOf(s), expected);
  EXPECT_EQ(s.Pen.Colour, clBlack);

  // Axis lines over the inner rectangle, end pixels left out.
  EXPECT_EQ(s.GetPixel(25, 161), clBlack);
  EXPECT_EQ(s.GetPixel(24, 161), clWhite);
  EXPECT_EQ(s.GetPixel(559, 161), clBlack);
  EXPECT_EQ(s.GetPixel(293, 25), clBlack);
  EXPECT_EQ(s.GetPixel(293, 295), clBlack);
  EXPECT_EQ(s.GetPixel(293, 296), clWhite);
  // Horizontal ticks: rows 161..165 of their column.
  for (const int x : {204, 115, 26, 382, 471, 560}) {
    for (int y = 161; y <= 165; ++y) EXPECT_EQ(s.GetPixel(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(s.GetPixel(x, 166), clWhite) << x;
  }
  // Vertical ticks: columns 289..293 of their row.
  for (const int y : {206, 251, 297, 116, 71, 25}) {
    for (int x = 289; x <= 293; ++x) EXPECT_EQ(s.GetPixel(x, y), clBlack) << x << "," << y;
    EXPECT_EQ(s.GetPixel(288, y), clWhite) << y;
  }
  // Origin cross: 288..297 across, 156..165 down.
  EXPECT_EQ(s.GetPixel(288, 161), clBlack);
  EXPECT_EQ(s.GetPixel(298, 161), clBlack);  // the axis itself
  EXPECT_EQ(s.GetPixel(293, 156), clBlack);
  EXPECT_EQ(s.GetPixel(292, 157), clWhite);
}

TEST(CoordinateSystemsTest, TickCountsFollowTheRange) {
  struct Case {
    AxisRange h;
    std::vector<std::string> labels;  // of the horizontal ticks, in drawing order
  };
  const std::vector<Case> cases = {
      {Range(-3, 2.5L), {"-1.0", "-2.0", "-3.0", " 1.0", " 2.0"}},
      {Range(0, 5), {" 1.0", " 2.0", " 3.0", " 4.0", " 5.0"}},
      {Range(-20, 0, 10), {"-10.", "-20."}},
      {Range(-100, 100, 100), {"-100", "100."}},
      {Range(-0.09L, 0.09L, 0.04L), {"-0.0", "-0.1", " 0.0", " 0.1"}},
  };
  for (const Case& c : cases) {
    RasterSurface s = ClearedPicture();
    const Mapping2D m = ComputeMapping2D(kWhole, c.h, Range(-3, 3), AxisMargin);
    DrawTicksX(s, kWhole, m.OriginX, m.OriginY, LabelWidth, LabelDecimals, m.ScaleX, c.h);
    std::vector<std::string> labels;
    for (const auto& t : s.Texts()) labels.push_back(t.Text);
    EXPECT_EQ(labels, c.labels) << c.h.Min.Value() << ".." << c.h.Max.Value();
  }
}

TEST(CoordinateSystemsTest, OriginOnTheLeftEdgeForARangeFromZero) {
  RasterSurface s = ClearedPicture();
  DrawAxes2D(s, kWhole, Range(0, 5), Range(-3, 3), clBlack);
  ASSERT_FALSE(s.Texts().empty());
  EXPECT_EQ(s.Texts()[0].X, 15);
  EXPECT_EQ(s.GetPixel(25, 100), clBlack);
}

// The tick value is accumulated in Real6 and the bound tested on it, not on k times the interval.
// The stored interval 0.1 is 0.10000000000002274; ten additions of it, each stored as Real6, give
// 1.000000000001819, beyond the bound: nine ticks a side and none at 1 or -1, where ten times the
// interval would reach them.
TEST(CoordinateSystemsTest, AccumulatedTickValue) {
  RasterSurface s = ClearedPicture();
  DrawTicksY(s, kWhole, 293, 161, LabelWidth, LabelDecimals, 100, Range(-1, 1, 0.1L));
  int positive = 0;
  for (const auto& t : s.Texts()) positive += t.Text[0] != '-';
  EXPECT_EQ(positive, 9);
  EXPECT_EQ(s.Texts().size(), 18u);
}

TEST(CoordinateSystemsTest, NoTickLoopHangs) {
  RasterSurface s = ClearedPicture();
  for (const Extended del : {0.0L, -1.0L}) {
    DrawTicksX(s, kWhole, 293, 161, LabelWidth, LabelDecimals, 10, Range(-3, 3, del));
    DrawTicksDepth(s, kWhole, 293, 161, LabelWidth, LabelDecimals, 10, Range(-3, 3, del));
  }
  EXPECT_TRUE(s.Texts().empty());
  // An interval that would need 10^30 ticks: each side stops where adding it no longer moves the
  // tick, near 10^-18, all on the origin's row with one label a side, each drawn once.
  DrawTicksY(s, kWhole, 293, 161, LabelWidth, LabelDecimals, 10, Range(-1, 1, 1e-30L));
  EXPECT_EQ(LabelsOf(s), (std::vector<Label>{{263, 155, "-0.0"}, {263, 155, " 0.0"}}));
}

// The ticks drawn one by one, as the loop of the coordinate systems reads: t accumulated as Real6
// from the origin outwards, the negative side first, until the bound or until t stops moving.
// tick(p, t) is called for each, with t's pixel offset.
template <typename Tick>
void EveryTickOf(char axis, Extended scale, const AxisRange& r, Tick tick) {
  const Extended lo = axis == 'd' ? -Extended(r.Max) : Extended(r.Min), hi = r.Max;
  for (const int sign : {-1, 1}) {
    for (Real6 t(sign * Extended(r.Del)); sign < 0 ? Extended(t) >= lo : Extended(t) <= hi;) {
      tick(Round(scale * t), t);
      const Real6 next(Extended(t) + sign * Extended(r.Del));
      if (next == t) break;
      t = next;
    }
  }
}

void EveryTick(Surface& s, char axis, Extended scale, const AxisRange& r) {
  EveryTickOf(axis, scale, r, [&](std::int64_t p, Real6 t) {
    if (axis == 'x') DrawTickX(s, 293 + p, 161, t, LabelWidth, LabelDecimals);
    if (axis == 'y') DrawTickY(s, 293, 161 - p, t, LabelWidth, LabelDecimals);
    if (axis == 'd') DrawTickY(s, 293 + p, 161 - p, t, LabelWidth, LabelDecimals);
  });
}

void WalkedTicks(Surface& s, char axis, Extended scale, const AxisRange& r) {
  if (axis == 'x') DrawTicksX(s, kWhole, 293, 161, LabelWidth, LabelDecimals, scale, r);
  if (axis == 'y') DrawTicksY(s, kWhole, 293, 161, LabelWidth, LabelDecimals, scale, r);
  if (axis == 'd') DrawTicksDepth(s, kWhole, 293, 161, LabelWidth, LabelDecimals, scale, r);
}

// Steps fine enough for runs of many ticks on a pixel, and coarse enough for the plain loop.
const struct FineTicks {
  const char* name;
  char axis;
  Extended scale;
  AxisRange range;
} kFineTicks[] = {
    {"a thousandth over -3..3", 'x', 535.0L / 6, Range(-3, 3, 0.001L)},
    {"labels changing within a pixel", 'x', 535.0L / 60, Range(-30, 30, 0.003L)},
    {"hundreds, a pixel of seven units", 'y', 271.0L / 2000, Range(-1000, 1000, 0.0125L)},
    {"a Y axis of -100..100 by 0.002", 'y', 271.0L / 200, Range(-100, 100, 0.002L)},
    {"the depth axis", 'd', 67.75L / 3, Range(-3, 3, 0.0007L)},
    {"a mirrored scale", 'x', -535.0L / 6, Range(-3, 3, 0.0011L)},
    {"a mirrored Y scale", 'y', -271.0L / 6, Range(-3, 3, 0.0009L)},
    {"a tick a pixel", 'x', 535.0L / 6, Range(-3, 3, 6.0L / 535)},
    {"coarse", 'y', 271.0L / 6, Range(-3, 2.5L, 0.1L)},
};

struct TickRun {
  std::int64_t p;
  std::string label;
  std::uint64_t count;
  friend bool operator==(const TickRun&, const TickRun&) = default;
};
std::ostream& operator<<(std::ostream& o, const TickRun& r) {
  return o << "(" << r.p << ",'" << r.label << "'," << r.count << ")";
}

// The plain loop's ticks, consecutive ticks of one pixel and one label counted as one run.
std::vector<TickRun> PlainRuns(char axis, Extended scale, const AxisRange& r) {
  std::vector<TickRun> runs;
  EveryTickOf(axis, scale, r, [&](std::int64_t p, Real6 t) {
    const std::string label = TickLabel(t, LabelWidth, LabelDecimals);
    if (!runs.empty() && runs.back().p == p && runs.back().label == label)
      ++runs.back().count;
    else
      runs.push_back({p, label, 1});
  });
  return runs;
}

// The walk hands over the plain loop's ticks as runs: consecutive ticks of one pixel and one label
// become one run with their number.
TEST(CoordinateSystemsTest, TheWalkHandsOverEveryTickOfTheLoopRunByRun) {
  for (const auto& c : kFineTicks) {
    const std::vector<TickRun> plain = PlainRuns(c.axis, c.scale, c.range);
    std::vector<TickRun> walked;
    const Extended lo = c.axis == 'd' ? -Extended(c.range.Max) : Extended(c.range.Min);
    for (const auto& [sign, bound] : {std::pair{-1, -lo}, std::pair{1, Extended(c.range.Max)}})
      WalkTickRuns(c.range.Del, sign, bound, c.scale, LabelWidth, LabelDecimals,
                   [&](std::int64_t p, const std::string& label, std::uint64_t count) {
                     walked.push_back({p, label, count});
                   });
    EXPECT_EQ(walked, plain) << c.name;
  }
  // Where the next sum leaves the Real6 range the run before it is drawn, then the walk fails.
  std::vector<TickRun> walked;
  EXPECT_THROW(WalkTickRuns(Real6(1e38L), 1, 1e4000L, 1e-36L, LabelWidth, LabelDecimals,
                            [&](std::int64_t p, const std::string& label, std::uint64_t count) {
                              walked.push_back({p, label, count});
                            }),
               FloatOverflow);
  ASSERT_EQ(walked.size(), 1u);
  EXPECT_EQ(walked[0].p, 100);
  EXPECT_EQ(walked[0].count, 1u);
}

// Ticks closer than a pixel: the picture is the one every tick drawn in turn gives, and the raster
// draws each run once, its tick and label drawn again changing nothing there.
TEST(CoordinateSystemsTest, TicksCloserThanAPixelDrawThePictureOfEveryTick) {
  for (const auto& c : kFineTicks) {
    RasterSurface plain = ClearedPicture(), walked = ClearedPicture();
    EveryTick(plain, c.axis, c.scale, c.range);
    WalkedTicks(walked, c.axis, c.scale, c.range);
    int differing = 0;
    for (int y = 0; y < 321; ++y)
      for (int x = 0; x < 585; ++x) differing += plain.GetPixel(x, y) != walked.GetPixel(x, y);
    EXPECT_EQ(differing, 0) << c.name;
    std::vector<Label> once;
    for (const Label& l : LabelsOf(plain))
      if (once.empty() || !(once.back() == l)) once.push_back(l);
    EXPECT_EQ(LabelsOf(walked), once) << c.name;
  }
}

// A merging surface that counts the labels handed to it.
class CountingMerge : public MergingSurface {
 public:
  using MergingSurface::MergingSurface;
  void TextOut(std::int64_t x, std::int64_t y, const std::string& text) override {
    ++texts;
    MergingSurface::TextOut(x, y, text);
  }
  std::uint64_t texts = 0;
};

// The vector drawing of ticks closer than a pixel is the one every tick drawn in turn gives, byte
// for byte, and the merge settles after a run's tick drawn twice at most: a label on its cell
// replaces the one before it, and the stroke drawn again is left out, but for a first tick that
// went on a stroke still open, kept once more on its own.
TEST(CoordinateSystemsTest, TheVectorDrawingOfTicksCloserThanAPixelIsThatOfEveryTick) {
  for (const auto& c : kFineTicks) {
    SvgSurface plainSvg(585, 321), walkedSvg(585, 321);
    CountingMerge plain(plainSvg, FixedCellMeasure), walked(walkedSvg, FixedCellMeasure);
    for (MergingSurface* s : {&plain, &walked}) {
      SetupCanvas(*s);
      ClearImage(*s);
      // The origin's cross, as the axes draw it before their ticks: its stroke is still open.
      s->MoveTo(288, 161);
      s->LineTo(298, 161);
      s->MoveTo(293, 156);
      s->LineTo(293, 166);
    }
    EveryTick(plain, c.axis, c.scale, c.range);
    // A run's tick is drawn once, then again while that changes what is kept: three times at
    // most where the merge settles after two.
    std::uint64_t runs = 0, atMost = 0;
    for (const TickRun& r : PlainRuns(c.axis, c.scale, c.range)) {
      ++runs;
      atMost += std::min<std::uint64_t>(r.count, 3);
    }
    WalkedTicks(walked, c.axis, c.scale, c.range);
    plain.Finish();
    walked.Finish();
    EXPECT_EQ(walkedSvg.Document(), plainSvg.Document()) << c.name;
    EXPECT_LE(walked.texts, atMost) << c.name;
    EXPECT_GE(walked.texts, runs) << c.name;
  }
}

TEST(CoordinateSystemsTest, WorkedExample3D) {
  RasterSurface s = ClearedPicture();
  const AxisRange x = Range(-1, 3), y = Range(-3, 3), z = Range(-6, 6);
  DrawAxes3D(s, kWhole, x, y, z, clBlack);
  EXPECT_EQ(x.Min, Real6(-1));  // the caller's ranges are not changed

  const std::vector<Label> labels = LabelsOf(s);
  ASSERT_EQ(labels.size(), 1u + 6 + 12 + 6);
  EXPECT_EQ(labels[0], (Label{283, 167, "0"}));
  // X is drawn from -3 as well.
  EXPECT_EQ(labels[3], (Label{16, 167, "-3.0"}));
  // Z ticks by 135.5/6 per unit (stored a little above): -1 at y 184, 6 at y 25.
  EXPECT_EQ(labels[7], (Label{263, 178, "-1.0"}));
  EXPECT_EQ(labels[18], (Label{263, 19, " 6.0"}));
  // Depth ticks along the diagonal, p = Round(67.75/3 * t): 23, 45, 68.
  const std::vector<Label> depth(labels.begin() + 19, labels.end());
  const std::vector<Label> expectedDepth = {
      {293 - 23 - 30, 161 + 23 - 6, "-1.0"}, {293 - 45 - 30, 161 + 45 - 6, "-2.0"},
      {293 - 68 - 30, 161 + 68 - 6, "-3.0"}, {293 + 23 - 30, 161 - 23 - 6, " 1.0"},
      {293 + 45 - 30, 161 - 45 - 6, " 2.0"}, {293 + 68 - 30, 161 - 68 - 6, " 3.0"}};
  EXPECT_EQ(depth, expectedDepth);

  // The depth axis from (225, 229) towards (361, 93); labels drawn later cover it.
  EXPECT_EQ(s.GetPixel(225, 229), clBlack);
  EXPECT_EQ(s.GetPixel(290, 164), clBlack);
  EXPECT_EQ(s.GetPixel(283, 171), clWhite);  // under the "0" label
  EXPECT_EQ(s.GetPixel(268, 186), clWhite);  // under the Z label '-1.0'
  EXPECT_EQ(s.GetPixel(266, 184), clBlack);  // the depth tick at -1, drawn after that label
  EXPECT_EQ(s.GetPixel(360, 94), clBlack);
}

TEST(CoordinateSystemsTest, ZeroLengthRangeFailsBeforeDrawing) {
  RasterSurface s = ClearedPicture();
  EXPECT_THROW(DrawAxes2D(s, kWhole, Range(0, 0), Range(-3, 3), clBlack), FloatZeroDivide);
  EXPECT_THROW(DrawAxes3D(s, kWhole, Range(-3, 3), Range(0, 0), Range(-6, 6), clBlack), FloatZeroDivide);
  EXPECT_TRUE(s.Texts().empty());
  EXPECT_EQ(s.GetPixel(293, 161), clWhite);
}

}  // namespace
}  // namespace veltrana
