// SPDX-License-Identifier: GPL-2.0-or-later
// Views of page XY: zooming and panning the picture, the trace along a curve, Sample This View,
// and the part of the status line that tells the view. A view draws the file the picture shows
// with its own ranges; it changes no working parameter, no control, no dialog value and no file.
#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>
#include <cmath>

#include "app/AccessibleParts.h"
#include "app/ElidedLabel.h"
#include "app/MainWindow.h"
#include "app/HtmlColour.h"
#include "app/MainWindowPicture.h"
#include "app/PictureGestures.h"
#include "app/ResultText.h"
#include "controls/EditR.h"
#include "core/Errors.h"
#include "core/FloatOps.h"
#include "plot/CurveLegend.h"
#include "plot/CurvePlot.h"
#include "plot/Mapping.h"
#include "plot/ViewAxes.h"

namespace veltrana {

namespace {

QAction* ViewItem(QMenu* menu, const char* name, const QString& caption, const QList<QKeySequence>& keys) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcuts(keys);
  return action;
}

// An end of a view's range, with a digit more than its ticks have so that a deep zoom still tells
// its two ends apart, and at least the four decimals of every result.
QString ViewEnd(Real6 value, const AxisRange& range) {
  const int decimals = ChooseRoundTicks(range.Min, range.Max).Decimals + 1;
  if (decimals <= 4) return ResultText(value);
  return QLocale().toString(static_cast<double>(value.Value()), 'f', std::min(decimals, 15));
}

// The sampling boxes' limits: the X range of Sample This View stays within them.
constexpr Extended kSampleLimit = 100;
constexpr Extended kSmallestStep = 0.0001L, kLargestStep = 10;

}  // namespace

void TForm1::BuildViews() {
  Diagram1->addSeparator();
  ZoomIn1 = ViewItem(Diagram1, "ZoomIn1", QStringLiteral("Zoom &In"),
                     {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  ZoomOut1 = ViewItem(Diagram1, "ZoomOut1", QStringLiteral("Zoom O&ut"), {QKeySequence(QKeySequence::ZoomOut)});
  WholeView1 = ViewItem(Diagram1, "WholeView1", QStringLiteral("&Whole View"), {QKeySequence(Qt::CTRL | Qt::Key_0)});
  SampleThisView1 =
      ViewItem(Diagram1, "SampleThisView1", QStringLiteral("Sample &This View"), {QKeySequence(Qt::CTRL | Qt::Key_R)});
  connect(ZoomIn1, &QAction::triggered, this, &TForm1::ZoomIn1Click);
  connect(ZoomOut1, &QAction::triggered, this, &TForm1::ZoomOut1Click);
  connect(WholeView1, &QAction::triggered, this, &TForm1::WholeView1Click);
  connect(SampleThisView1, &QAction::triggered, this, &TForm1::SampleThisView1Click);

  ViewLine1 = new TElidedLabel(this);
  ViewLine1->setObjectName(QStringLiteral("ViewLine1"));
  ViewLine1->setTextFormat(Qt::RichText);
  NameValueLabel(ViewLine1, "View of the diagram");
  statusBar()->addPermanentWidget(ViewLine1);

  PictureOverlay = new TPictureOverlay(Image1);
  Image1->installEventFilter(new TPictureGestures(this));
}

std::optional<ViewRanges> TForm1::ShownRanges() const {
  if (!Image1->Drawing || Image1->Drawing->ThePage != Page::XY) return std::nullopt;
  if (Image1->Drawing->View) return Image1->Drawing->View;
  return ViewRanges{Image1->Drawing->Params.AxisX, Image1->Drawing->Params.AxisY};
}

void TForm1::RedrawView() {
  if (!Image1->Drawing || Image1->Drawing->ThePage != Page::XY || ActivePage() != Page::XY) return;
  const DiagramSource drawn = *Image1->Drawing;
  Command([&] { Redraw(drawn.File, drawn.Curves); });
}

void TForm1::ZoomAbout(Extended factor, const QPoint& pixel) {
  const auto shown = ShownRanges();
  if (!shown) return;
  const Pane& pane = Image1->Drawing->Params.ThePanes[1];
  const Mapping2D m = ComputeMapping2D(pane, shown->X, shown->Y, AxisMargin);
  const Extended u = (pixel.x() - pane.Left - m.OriginX) / static_cast<Extended>(m.ScaleX);
  const Extended v = (pane.Top + m.OriginY - pixel.y()) / static_cast<Extended>(m.ScaleY);
  View = ZoomedView(*shown, factor, u, v);
  RedrawView();
}

void TForm1::PanByPixels(const QPoint& delta) {
  const auto shown = ShownRanges();
  if (!shown || delta.isNull()) return;
  const Mapping2D m = ComputeMapping2D(Image1->Drawing->Params.ThePanes[1], shown->X, shown->Y, AxisMargin);
  // The world follows the pointer: a drag to the right shows what lies further left.
  View = PannedView(*shown, -delta.x() / static_cast<Extended>(m.ScaleX), delta.y() / static_cast<Extended>(m.ScaleY));
  RedrawView();
}

void TForm1::PanByTenths(int right, int up) {
  const auto shown = ShownRanges();
  if (!shown) return;
  const Extended w = Extended(shown->X.Max) - shown->X.Min, h = Extended(shown->Y.Max) - shown->Y.Min;
  View = PannedView(*shown, right * w / 10, up * h / 10);
  RedrawView();
}

void TForm1::ZoomToPixels(const QPoint& from, const QPoint& to) {
  const auto shown = ShownRanges();
  if (!shown || std::abs(from.x() - to.x()) < 3 || std::abs(from.y() - to.y()) < 3) return;
  const Pane& pane = Image1->Drawing->Params.ThePanes[1];
  const Mapping2D m = ComputeMapping2D(pane, shown->X, shown->Y, AxisMargin);
  const auto u = [&](int px) { return (px - pane.Left - m.OriginX) / static_cast<Extended>(m.ScaleX); };
  const auto v = [&](int py) { return (pane.Top + m.OriginY - py) / static_cast<Extended>(m.ScaleY); };
  View = ViewBetween(*shown, u(from.x()), v(from.y()), u(to.x()), v(to.y()));
  RedrawView();
}

void TForm1::ZoomIn1Click() {
  const auto shown = ShownRanges();
  if (!shown) return;
  View = ZoomedView(*shown, 2, (Extended(shown->X.Min) + shown->X.Max) / 2, (Extended(shown->Y.Min) + shown->Y.Max) / 2);
  RedrawView();
}

void TForm1::ZoomOut1Click() {
  const auto shown = ShownRanges();
  if (!shown) return;
  View = ZoomedView(*shown, 0.5L, (Extended(shown->X.Min) + shown->X.Max) / 2,
                    (Extended(shown->Y.Min) + shown->Y.Max) / 2);
  RedrawView();
}

void TForm1::WholeView1Click() {
  View.reset();
  RedrawView();
}

void TForm1::SampleThisView1Click() {
  bool set = false;
  Command([this, &set] {
    const auto shown = ShownRanges();
    if (!shown) throw RefusedError("Sample This View needs a curve diagram on page XY");
    const Extended lo = std::max<Extended>(shown->X.Min, -kSampleLimit);
    const Extended hi = std::min<Extended>(shown->X.Max, kSampleLimit);
    if (!(lo < hi)) throw RefusedError("The view lies outside the sampling range of -100 to 100");
    const Pane& pane = Params().ThePanes[1];
    const int pixels = pane.Right - pane.Left - 2 * AxisMargin;
    // The file holds four samples a step: one a pixel at least, the step cut to the box's four
    // decimals.
    Extended step = std::floor(4 * (hi - lo) / pixels * 10000) / 10000;
    step = std::clamp(step, kSmallestStep, kLargestStep);
    EditR1->SetXVal(static_cast<float>(lo));
    EditR2->SetXVal(static_cast<float>(hi));
    EditR3->SetXVal(static_cast<float>(step));
    set = true;
  });
  // Diagram samples the range now in the boxes; the view stays.
  if (set) Button1Click();
}

void TForm1::StartTrace() {
  Command([this] {
    const auto shown = ShownRanges();
    if (!shown) return;
    TracedSamples samples = ReadTracedSamples(Image1->Drawing->File);
    if (samples.Positions() == 0) throw RefusedError("The diagram has no samples to trace");
    const int k = NearestPosition(samples, (Extended(shown->X.Min) + shown->X.Max) / 2);
    Trace = CurveTraceState{std::move(samples), 0, k};
  });
  KeepTraceInView();
}

void TForm1::StepTrace(int positions) {
  if (!Trace) return;
  Trace->Position = std::clamp(Trace->Position + positions, 0, Trace->Samples.Positions() - 1);
  KeepTraceInView();
}

void TForm1::ChangeTraceCurve(int step) {
  if (!Trace) return;
  const int n = Trace->Samples.Curves();
  Trace->Curve = ((Trace->Curve + step) % n + n) % n;
  KeepTraceInView();
}

void TForm1::EndTrace() {
  Trace.reset();
  ShowViewLine();
}

void TForm1::KeepTraceInView() {
  if (!Trace) return ShowViewLine();
  const auto shown = ShownRanges();
  if (!shown) return ShowViewLine();
  const Extended x = Trace->Samples.X[static_cast<std::size_t>(Trace->Position)];
  const Extended y = Trace->Samples.Values[static_cast<std::size_t>(Trace->Curve)][static_cast<std::size_t>(Trace->Position)];
  const auto outside = [](Extended t, const AxisRange& r) { return t < r.Min || t > r.Max; };
  Extended du = 0, dv = 0;
  if (outside(x, shown->X)) du = x - (Extended(shown->X.Min) + shown->X.Max) / 2;
  if (outside(y, shown->Y)) dv = y - (Extended(shown->Y.Min) + shown->Y.Max) / 2;
  if (du != 0 || dv != 0) {
    View = PannedView(*shown, du, dv);
    RedrawView();  // shows the line too
  } else {
    ShowViewLine();
  }
}

void TForm1::ShowViewLine() {
  if (!ViewLine1) return;  // a drawing before the views were built
  QStringList parts;
  const bool xy = ActivePage() == Page::XY && Image1->Drawing && Image1->Drawing->ThePage == Page::XY;
  std::optional<QPoint> cross;
  if (xy && Trace) {
    const DiagramSource& d = *Image1->Drawing;
    const auto c = static_cast<std::size_t>(Trace->Curve), k = static_cast<std::size_t>(Trace->Position);
    const Real6 x = Trace->Samples.X[k], y = Trace->Samples.Values[c][k];
    const QString name = QString::fromStdString(LegendName(d.Curves.Names(), Trace->Curve)).toHtmlEscaped();
    parts << QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;&nbsp;X %3&nbsp;&nbsp;&nbsp;Y %4")
                 .arg(HtmlColour(CurveColors[c % CurveColors.size()]), name, ResultText(x), ResultText(y));
    if (const auto shown = ShownRanges()) {
      const Pane& pane = d.Params.ThePanes[1];
      const Mapping2D m = ComputeMapping2D(pane, shown->X, shown->Y, AxisMargin);
      try {
        cross = QPoint(static_cast<int>(pane.Left + m.OriginX + Round(m.ScaleX * Extended(x))),
                       static_cast<int>(pane.Top + m.OriginY - Round(m.ScaleY * Extended(y))));
      } catch (const Error&) {
        // A value too far out to place: the reading still tells it.
      }
    }
  }
  if (xy && Image1->Drawing->View) {
    const ViewRanges& v = *Image1->Drawing->View;
    parts << QStringLiteral("View X %1 to %2, Y %3 to %4")
                 .arg(ViewEnd(v.X.Min, v.X), ViewEnd(v.X.Max, v.X), ViewEnd(v.Y.Min, v.Y), ViewEnd(v.Y.Max, v.Y));
    if (viewHeader_) {
      const Pane& pane = Image1->Drawing->Params.ThePanes[1];
      const std::int64_t pixels = pane.Right - pane.Left - 2 * AxisMargin;
      const std::int64_t samples = SamplesInView(*viewHeader_, v);
      if (samples < pixels)
        parts << QStringLiteral("%1 samples for %2 pixels (R)").arg(samples).arg(pixels);
    }
  }
  ViewLine1->setText(parts.join(QStringLiteral("&nbsp;&nbsp;&middot;&nbsp;&nbsp;")));
  PictureOverlay->SetCross(cross);
  // The picture under a mouse that stayed where it was has changed: so has its reading.
  if (Image1->underMouse()) Image1PointerMoved(Image1->mapFromGlobal(QCursor::pos()));
}

}  // namespace veltrana
