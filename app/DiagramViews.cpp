// SPDX-License-Identifier: GPL-2.0-or-later
// Views of page XY: zooming and panning the picture, the trace along a curve, Sample This View,
// and the part of the status line that tells the view. A view draws the file the picture shows
// with its own ranges; it changes no working parameter, no control, no dialog value and no file.
#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QLabel>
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
#include "app/ViewEndText.h"
#include "controls/EditR.h"
#include "core/Errors.h"
#include "core/FloatOps.h"
#include "engine/DiagramCurves.h"
#include "engine/WindowCommands.h"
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

}  // namespace

// ShowViewLine takes a ViewLine1 that is set as the sign that PictureOverlay exists too, so
// nothing may draw between the making of the two.
void TForm1::BuildViews() {
  Diagram1->addSeparator();
  // Ctrl and the equals key is a second shortcut, for keyboards where plus needs Shift.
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
  // ShowViewLine writes a coloured span and HTML entities, which plain text would show as typed.
  ViewLine1->setTextFormat(Qt::RichText);
  NameValueLabel(ViewLine1, "View of the diagram");
  statusBar()->addPermanentWidget(ViewLine1);

  PictureOverlay = new TPictureOverlay(Image1);
  Image1->installEventFilter(new TPictureGestures(this));
}

// The ranges of the picture as it was last drawn, not of Model.View, which may already hold the
// next view. A drawing without a view shows its parameters' axes. Empty when nothing is drawn or
// the drawing is of another page; the view commands then do nothing or refuse.
std::optional<ViewRanges> TForm1::ShownRanges() const {
  if (!Image1->Drawing || Image1->Drawing->ThePage != Page::XY) return std::nullopt;
  if (Image1->Drawing->View) return Image1->Drawing->View;
  return ViewRanges{Image1->Drawing->Params.AxisX, Image1->Drawing->Params.AxisY};
}

void TForm1::RedrawView() {
  if (!Image1->Drawing || Image1->Drawing->ThePage != Page::XY || ActivePage() != Page::XY) return;
  // A copy, so that the file and curves handed to Redraw stay valid should it replace
  // Image1->Drawing.
  const DiagramSource drawn = *Image1->Drawing;
  Command([&] { Redraw(drawn.File, drawn.Curves); });
}

void TForm1::ZoomAbout(Extended factor, const QPoint& pixel) {
  const auto shown = ShownRanges();
  if (!shown) return;
  // The new view is worked out from the ranges on screen and stored first; RedrawView passes only
  // the file and curves, so the view has to be in the model by then.
  Model.View = ZoomedAboutPixel(*shown, Image1->Drawing->Params.ThePanes[1], factor, pixel.x(), pixel.y());
  RedrawView();
}

void TForm1::PanByPixels(const QPoint& delta) {
  const auto shown = ShownRanges();
  // A drag event without movement would only cost a redraw.
  if (!shown || delta.isNull()) return;
  Model.View = PannedByPixels(*shown, Image1->Drawing->Params.ThePanes[1], delta.x(), delta.y());
  // The moves of one drag are one step to undo.
  stepKind_ = WindowHistory::PanDrag;
  RedrawView();
  // Set back at once, or the next command would still carry the kind of a drag.
  stepKind_ = WindowHistory::Single;
}

void TForm1::PanByTenths(int right, int up) {
  const auto shown = ShownRanges();
  if (!shown) return;
  // Widened before subtracting, so that the width is not rounded to the narrower type of the range
  // ends. For X from -5 to 5 the width is 10, and right = 1 gives a shift of 1.
  const Extended w = Extended(shown->X.Max) - shown->X.Min, h = Extended(shown->Y.Max) - shown->Y.Min;
  Model.View = PannedView(*shown, right * w / 10, up * h / 10);
  RedrawView();
}

void TForm1::ZoomToPixels(const QPoint& from, const QPoint& to) {
  const auto shown = ShownRanges();
  if (!shown) return;
  const auto zoomed = ViewOfPixelRectangle(*shown, Image1->Drawing->Params.ThePanes[1], {from.x(), from.y()},
                                           {to.x(), to.y()});
  // A rectangle that yields no view leaves the present one as it is.
  if (!zoomed) return;
  Model.View = zoomed;
  RedrawView();
}

void TForm1::ZoomIn1Click() {
  const auto shown = ShownRanges();
  if (!shown) return;
  // Zooms about the middle of the ranges: X from 2 to 10 keeps 6 as its centre.
  Model.View = ZoomedView(*shown, 2, (Extended(shown->X.Min) + shown->X.Max) / 2, (Extended(shown->Y.Min) + shown->Y.Max) / 2);
  RedrawView();
}

void TForm1::ZoomOut1Click() {
  const auto shown = ShownRanges();
  if (!shown) return;
  Model.View = ZoomedView(*shown, 0.5L, (Extended(shown->X.Min) + shown->X.Max) / 2,
                    (Extended(shown->Y.Min) + shown->Y.Max) / 2);
  RedrawView();
}

void TForm1::WholeView1Click() {
  // The residuals have no view: the diagram's, hidden behind them, stays for its return.
  if (ActivePage() == Page::XY && Model.Residuals) return;
  // Without a view the diagram is drawn over its parameters' axes again.
  Model.View.reset();
  RedrawView();
}

void TForm1::SampleThisView1Click() {
  Command([this] {
    const auto shown = ShownRanges();
    // Refused with a message, where the zoom and pan commands simply return.
    if (!shown) throw RefusedError("Sample This View needs a curve diagram on page XY");
    const SampleRange x = SamplingOfView(*shown, Params().ThePanes[1]);
    // The boxes must be filled before ModelCommand runs, since the range is taken from them.
    EditR1->SetXVal(static_cast<float>(x.Min.Value()));
    EditR2->SetXVal(static_cast<float>(x.Max.Value()));
    EditR3->SetXVal(static_cast<float>(x.Del.Value()));
    // The whole diagram sampled over the range now in the boxes; the view, the trace and the area stay.
    ModelCommand(ViewSampled);
  });
}

void TForm1::StartTrace() {
  Command([this] {
    const auto shown = ShownRanges();
    if (!shown) return;
    TracedSamples samples = ReadTracedSamples(Image1->Drawing->File);
    // Checked before PlaceTrace, which indexes the samples without a test of its own.
    if (samples.Positions() == 0) throw RefusedError("The diagram has no samples to trace");
    // The trace starts on the first curve at the sample nearest the middle of the view: with X
    // shown from 0 to 10, the one nearest 5.
    const int k = NearestPosition(samples, (Extended(shown->X.Min) + shown->X.Max) / 2);
    PlaceTrace(std::move(samples), 0, k);
  });
  // Stands outside the Command above, as it may redraw through a Command of its own. It runs after
  // a refusal too, and then works with whatever trace the model holds.
  KeepTraceInView();
}

// The mark keeps the X value instead of the index, so the place can be found again by value when
// the samples differ. The position k must lie within the samples.
void TForm1::PlaceTrace(TracedSamples samples, int curve, int k) {
  traceSamples_ = std::move(samples);
  Model.Trace = TraceMark{curve, traceSamples_.X[static_cast<std::size_t>(k)]};
}

// Gives 0 also when there is no trace, so the methods here test Model.Trace before they use it.
int TForm1::TracePosition() const { return Model.Trace ? NearestPosition(traceSamples_, Model.Trace->X) : 0; }

std::optional<CurveTraceState> TForm1::Trace() const {
  if (!Model.Trace) return std::nullopt;
  return CurveTraceState{traceSamples_, Model.Trace->Curve, TracePosition()};
}

void TForm1::StepTrace(int positions) {
  if (!Model.Trace) return;
  // Stops at either end: with 100 samples, a step of 10 from position 97 gives 99.
  const int k = std::clamp(TracePosition() + positions, 0, traceSamples_.Positions() - 1);
  Model.Trace->X = traceSamples_.X[static_cast<std::size_t>(k)];
  KeepTraceInView();
}

void TForm1::ChangeTraceCurve(int step) {
  if (!Model.Trace) return;
  const int n = traceSamples_.Curves();
  // The remainder of a negative number is negative in C++, hence the added n: with 3 curves, a
  // step of -1 from curve 0 gives -1, then 2, the last curve.
  Model.Trace->Curve = ((Model.Trace->Curve + step) % n + n) % n;
  KeepTraceInView();
}

void TForm1::EndTrace() {
  Model.Trace.reset();
  traceSamples_ = {};
  NoteTrace();
  // No redraw is needed: without a trace the line loses its reading and the overlay gets an empty
  // cross.
  ShowViewLine();
}

// Each change of the trace ends here. If the sample lies outside the shown ranges the view is
// panned to it and the redraw refreshes the line; otherwise the line alone is refreshed.
void TForm1::KeepTraceInView() {
  NoteTrace();
  if (!Model.Trace) return ShowViewLine();
  const auto shown = ShownRanges();
  if (!shown) return ShowViewLine();
  const auto k = static_cast<std::size_t>(TracePosition());
  const Extended x = traceSamples_.X[k];
  const Extended y = traceSamples_.Values[static_cast<std::size_t>(Model.Trace->Curve)][k];
  // A value exactly on an end of the range counts as in view.
  const auto outside = [](Extended t, const AxisRange& r) { return t < r.Min || t > r.Max; };
  Extended du = 0, dv = 0;
  // Each axis moves only if the sample is outside it, and then by the distance from the middle:
  // for X from 0 to 10 and a sample at 12 the shift is 12 - 5 = 7, which brings it to the centre.
  if (outside(x, shown->X)) du = x - (Extended(shown->X.Min) + shown->X.Max) / 2;
  if (outside(y, shown->Y)) dv = y - (Extended(shown->Y.Min) + shown->Y.Max) / 2;
  if (du != 0 || dv != 0) {
    Model.View = PannedView(*shown, du, dv);
    RedrawView();  // shows the line too
  } else {
    ShowViewLine();
  }
}

void TForm1::ShowViewLine() {
  if (!ViewLine1) return;  // a drawing before the views were built
  QStringList parts;
  // Both are tested because the page chosen and the page last drawn can differ.
  const bool xy = ActivePage() == Page::XY && Image1->Drawing && Image1->Drawing->ThePage == Page::XY;
  // Left empty unless a traced point can be placed, so that the SetCross below also removes an old
  // cross.
  std::optional<QPoint> cross;
  if (xy && Model.Trace) {
    const DiagramSource& d = *Image1->Drawing;
    const auto c = static_cast<std::size_t>(Model.Trace->Curve), k = static_cast<std::size_t>(TracePosition());
    const Real6 x = traceSamples_.X[k], y = traceSamples_.Values[c][k];
    // Escaped because the label reads its text as HTML, where a "<" or "&" in a name would be
    // taken for markup.
    const QString name = QString::fromStdString(LegendName(d.Curves.Names(), Model.Trace->Curve)).toHtmlEscaped();
    // One call of arg with all four texts fills the markers in a single pass, so a "%1" inside a
    // name is not replaced. The colour index wraps round when there are more curves than colours.
    parts << QStringLiteral("<span style=\"color:%1\">%2</span>&nbsp;&nbsp;X %3&nbsp;&nbsp;&nbsp;Y %4")
                 .arg(HtmlColour(CurveColoursOf(d.Curves)[c % CurveColors.size()]), name, ResultText(x), ResultText(y));
    if (const auto shown = ShownRanges()) {
      try {
        const PixelPoint at = MappingOfView(d.Params.ThePanes[1], *shown).ToPixel(x, y);
        cross = QPoint(static_cast<int>(at.X), static_cast<int>(at.Y));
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
      // The width of the plot proper: the pane less the axis margin on both sides.
      const std::int64_t pixels = pane.Right - pane.Left - 2 * AxisMargin;
      const std::int64_t samples = SamplesInView(*viewHeader_, v);
      // The hint appears only when there are fewer samples than pixels, as with 40 samples over
      // 500 pixels, where sampling the view anew can show more detail.
      if (samples < pixels)
        parts << QStringLiteral("%1 samples for %2 pixels (R)").arg(samples).arg(pixels);
    }
  }
  // With no parts the text is empty, which clears the line.
  ViewLine1->setText(parts.join(QStringLiteral("&nbsp;&nbsp;&middot;&nbsp;&nbsp;")));
  PictureOverlay->SetCross(cross);
  // The picture under a mouse that stayed where it was has changed: so has its reading.
  if (Image1->underMouse()) Image1PointerMoved(Image1->mapFromGlobal(QCursor::pos()));
}

}  // namespace veltrana
