// SPDX-License-Identifier: GPL-2.0-or-later
#include "plot/CoordinateSystems.h"

#include "plot/Mapping.h"

namespace veltrana {

// Drawing order matters: every label covers what lies under its cell with the brush colour.
void DrawAxes2D(Surface& s, const Pane& pane, const AxisRange& h, const AxisRange& v, Color colour) {
  // The mapping uses the same AxisMargin as the axis lines, so the scales fit the lines drawn.
  DrawAxes2D(s, pane, ComputeMapping2D(pane, h, v, AxisMargin), h, v, colour);
}

void DrawAxes2D(Surface& s, const Pane& pane, const Mapping2D& m, const AxisRange& h, const AxisRange& v,
                Color colour) {
  const std::int64_t l = pane.Left, t = pane.Top, r = pane.Right, b = pane.Bottom;
  // The mapping's origin is relative to the pane; lines and text need surface coordinates.
  const std::int64_t ox = l + m.OriginX, oy = t + m.OriginY;
  s.Pen.Colour = colour;
  s.MoveTo(l + AxisMargin, oy);
  s.LineTo(r - AxisMargin, oy);
  s.MoveTo(ox, t + AxisMargin);
  s.LineTo(ox, b - AxisMargin);
  // The 0 goes before the small cross at the origin, since its cell would otherwise cover lines
  // already drawn there.
  s.TextOut(ox - 10, oy + 6, "0");
  s.MoveTo(ox - 5, oy);
  s.LineTo(ox + 5, oy);
  s.MoveTo(ox, oy - 5);
  s.LineTo(ox, oy + 5);
  // The tick functions get the pane along with the origin still relative to it, so ox and oy must
  // not be passed here.
  DrawTicksX(s, pane, m.OriginX, m.OriginY, LabelWidth, LabelDecimals, m.ScaleX, h);
  DrawTicksY(s, pane, m.OriginX, m.OriginY, LabelWidth, LabelDecimals, m.ScaleY, v);
}

void DrawAxes3D(Surface& s, const Pane& pane, const AxisRange& x, const AxisRange& y, const AxisRange& z,
                Color colour) {
  // Works on a copy, so the caller's range stays as it is: -2 to 5 becomes -5 to 5.
  auto symmetric = [](AxisRange a) {
    a.Min = Real6(-Extended(a.Max));
    return a;
  };
  const AxisRange xs = symmetric(x), ys = symmetric(y), zs = symmetric(z);
  const Mapping3D m = ComputeMapping3D(pane, xs, ys, zs, AxisMargin);
  const std::int64_t l = pane.Left, t = pane.Top, r = pane.Right, b = pane.Bottom;
  const std::int64_t cx = l + m.CentreX, cy = t + m.CentreY, d = m.DepthLength;
  s.Pen.Colour = colour;
  s.MoveTo(l + AxisMargin, cy);
  s.LineTo(r - AxisMargin, cy);
  s.MoveTo(cx, t + AxisMargin);
  s.LineTo(cx, b - AxisMargin);
  // Equal steps across and down give the 45-degree line: with centre (200, 150) and d = 50 it runs
  // from (150, 200) to (250, 100).
  s.MoveTo(cx - d, cy + d);
  s.LineTo(cx + d, cy - d);
  s.TextOut(cx - 10, cy + 6, "0");
  DrawTicksX(s, pane, m.CentreX, m.CentreY, LabelWidth, LabelDecimals, m.ScaleX, xs);
  // The vertical axis carries z and the depth axis y, so each scale must stay paired with its own
  // range.
  DrawTicksY(s, pane, m.CentreX, m.CentreY, LabelWidth, LabelDecimals, m.ScaleZ, zs);
  DrawTicksDepth(s, pane, m.CentreX, m.CentreY, LabelWidth, LabelDecimals, m.ScaleY, ys);
}

}  // namespace veltrana
