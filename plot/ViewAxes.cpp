// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/ViewAxes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/FloatOps.h"
#include "plot/CoordinateSystems.h"
#include "plot/Mapping.h"

namespace veltrana {

namespace {

constexpr int kMostTicks = 10;
// The width a label gives each of its characters, to centre it under its tick or end it at one.
constexpr int kLabelCharWidth = 6;

int TicksOf(Extended min, Extended max, Extended step) {
  return static_cast<int>(std::floor(max / step) - std::ceil(min / step)) + 1;
}

}  // namespace

RoundTicks ChooseRoundTicks(Extended min, Extended max) {
  RoundTicks t;
  const Extended width = max - min;
  if (!(width > 0) || !std::isfinite(static_cast<double>(width))) return t;
  // Start one decade below a tenth of the width and take the first step that gives at most ten.
  int exponent = static_cast<int>(std::floor(std::log10(static_cast<double>(width)))) - 2;
  for (;; ++exponent) {
    const Extended decade = std::pow(10.0L, static_cast<Extended>(exponent));
    for (const int m : {1, 2, 5}) {
      const Extended step = m * decade;
      const int count = TicksOf(min, max, step);
      if (count <= kMostTicks) {
        t.Step = step;
        t.Mantissa = m;
        t.Exponent = exponent;
        t.FirstMultiple = static_cast<std::int64_t>(std::ceil(min / step));
        t.Count = count;
        t.Decimals = exponent < 0 ? -exponent : 0;
        const Extended largest = std::max(std::fabs(t.FirstMultiple * step),
                                          std::fabs((t.FirstMultiple + count - 1) * step));
        t.Scientific = ScientificMagnitude(largest);
        return t;
      }
    }
  }
}

std::string RoundTickLabel(const RoundTicks& ticks, int i) {
  const std::int64_t multiple = ticks.FirstMultiple + i;
  if (multiple == 0) return "0";
  if (ticks.Scientific) {
    // The tick is exactly multiple * Mantissa * 10^Exponent: its digits, then the power of ten.
    const std::int64_t n = multiple * ticks.Mantissa;
    std::string digits = std::to_string(n < 0 ? -n : n);
    const int power = ticks.Exponent + static_cast<int>(digits.size()) - 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits.size() > 1) digits.insert(1, 1, '.');
    return (n < 0 ? "-" : "") + digits + "e" + std::to_string(power);
  }
  const double value = static_cast<double>(static_cast<Extended>(multiple) * ticks.Step);
  char text[64];
  const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, ticks.Decimals);
  return std::string(text, r.ptr);
}

std::string ScientificViewEnd(Extended value, const RoundTicks& ticks) {
  const double v = static_cast<double>(value);
  if (v == 0) return "0";
  char text[64];
  // The value's decimal exponent first, then its digits down to a tenth of the ticks' step.
  auto r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, 0);
  const int power = std::atoi(std::find(text, r.ptr, 'e') + 1);
  const int decimals = std::clamp(power - (ticks.Exponent - 1), 0, 16);
  r = std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, decimals);
  const std::string written(text, r.ptr);
  const std::size_t e = written.find('e');
  std::string mantissa = written.substr(0, e);
  if (mantissa.find('.') != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == '.') mantissa.pop_back();
  }
  return mantissa + "e" + std::to_string(std::atoi(written.c_str() + e + 1));
}

void DrawViewAxes2D(Surface& s, const Pane& pane, const AxisRange& h, const AxisRange& v, Color colour) {
  const Mapping2D m = ComputeMapping2D(pane, h, v, AxisMargin);
  const std::int64_t left = pane.Left + AxisMargin, right = pane.Right - AxisMargin;
  const std::int64_t top = pane.Top + AxisMargin, bottom = pane.Bottom - AxisMargin;
  // World 0 where the view shows it, else the edge: the left one for X, the bottom one for Y.
  const bool zeroX = InRange(0, h.Min, h.Max), zeroY = InRange(0, v.Min, v.Max);
  const std::int64_t axisX = zeroX ? pane.Left + m.OriginX : left;
  const std::int64_t axisY = zeroY ? pane.Top + m.OriginY : bottom;
  s.Pen.Colour = colour;
  s.MoveTo(left, axisY);
  s.LineTo(right, axisY);
  s.MoveTo(axisX, top);
  s.LineTo(axisX, bottom);
  const bool origin = zeroX && zeroY;
  if (origin) {
    s.TextOut(axisX - 10, axisY + 6, "0");
    s.MoveTo(axisX - 5, axisY);
    s.LineTo(axisX + 5, axisY);
    s.MoveTo(axisX, axisY - 5);
    s.LineTo(axisX, axisY + 5);
  }
  const RoundTicks tx = ChooseRoundTicks(h.Min, h.Max);
  for (int i = 0; i < tx.Count; ++i) {
    if (origin && tx.FirstMultiple + i == 0) continue;  // the origin's own "0" stands there
    const Extended t = static_cast<Extended>(tx.FirstMultiple + i) * tx.Step;
    const std::int64_t x = pane.Left + m.OriginX + Round(m.ScaleX * t);
    const std::string label = RoundTickLabel(tx, i);
    s.MoveTo(x, axisY);
    s.LineTo(x, axisY + kTickLength);
    s.TextOut(x - static_cast<std::int64_t>(label.size()) * kLabelCharWidth / 2, axisY + 6, label);
  }
  const RoundTicks ty = ChooseRoundTicks(v.Min, v.Max);
  for (int i = 0; i < ty.Count; ++i) {
    if (origin && ty.FirstMultiple + i == 0) continue;
    const Extended t = static_cast<Extended>(ty.FirstMultiple + i) * ty.Step;
    const std::int64_t y = pane.Top + m.OriginY - Round(m.ScaleY * t);
    const std::string label = RoundTickLabel(ty, i);
    s.MoveTo(axisX, y);
    s.LineTo(axisX - kTickLength, y);
    // A label that would leave the pane on the left stands right of the axis instead.
    std::int64_t at = axisX - 7 - static_cast<std::int64_t>(label.size()) * kLabelCharWidth;
    if (at < pane.Left) at = axisX + 3;
    s.TextOut(at, y - 6, label);
  }
}

}  // namespace veltrana
