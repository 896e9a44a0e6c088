// SPDX-License-Identifier: GPL-2.0-or-later
// The status line under the picture: the world coordinates under the mouse in the pane it is
// over, and on a curve diagram each curve's value at the sample nearest to that X, in its colour,
// and the measured point nearest to the mouse.
// It is worked out only when the mouse moves, from the diagram the picture was drawn from.
#include <QLabel>
#include <QStatusBar>
#include <algorithm>

#include "app/AccessibleParts.h"
#include "app/ElidedLabel.h"
#include "app/MainWindow.h"
#include "app/HtmlColour.h"
#include "app/MainWindowPicture.h"
#include "app/ResultText.h"
#include "core/Errors.h"
#include "engine/DiagramCurves.h"
#include "engine/PointerReading.h"
#include "plot/CurveLegend.h"
#include "plot/CurvePlot.h"

namespace veltrana {

void TForm1::BuildStatusLine() {
  // The readout takes the room the view's and the area's lines leave; each is cut when the line
  // is short of room.
  StatusLine1 = new TElidedLabel(this);
  StatusLine1->setObjectName(QStringLiteral("StatusLine1"));
  StatusLine1->setTextFormat(Qt::RichText);
  StatusLine1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  NameValueLabel(StatusLine1, "Values under the mouse");
  statusBar()->setSizeGripEnabled(false);
  statusBar()->addWidget(StatusLine1, 1);
  connect(Image1, &TDiagramImage::PointerMoved, this, &TForm1::Image1PointerMoved);
  connect(Image1, &TDiagramImage::PointerLeft, this, &TForm1::Image1PointerLeft);
}

void TForm1::Image1PointerMoved(const QPoint& pixel) {
  if (!Image1->Drawing) return StatusLine1->clear();
  try {
    StatusLine1->setText(StatusText(pixel));
  } catch (const Error&) {
    StatusLine1->clear();  // nothing to show; the status line never raises an error of its own
  }
}

QString TForm1::StatusText(const QPoint& pixel) const {
  const DiagramSource& d = *Image1->Drawing;
  // In a view the pixels map to the view's ranges.
  const PointerReading r = ReadAtPointer(d.ThePage, ParametersOfView(d.Params, d.View), d.File, pixel.x(), pixel.y(), d.Curves);
  if (!r.Over) return QString();
  QString text = QStringLiteral("%1 %2&nbsp;&nbsp;&nbsp;%3 %4")
                     .arg(QString(QChar::fromLatin1(r.HorizontalName)), ResultText(Real6(r.Horizontal)),
                          QString(QChar::fromLatin1(r.VerticalName)), ResultText(Real6(r.Vertical)));
  if (!r.Curves.empty()) {
    text += QStringLiteral("&nbsp;&nbsp;&nbsp;at X %1:").arg(ResultText(r.Curves.front().X));
    const std::vector<std::string> names = d.Curves.Names();
    const std::array<Color, 10> colours = CurveColoursOf(d.Curves);
    for (const CurveReading& c : r.Curves) {
      const QString name = QString::fromStdString(LegendName(names, c.Curve)).toHtmlEscaped();
      text += QStringLiteral("&nbsp;&nbsp;<span style=\"color:%1\">%2 %3</span>")
                  .arg(HtmlColour(colours[static_cast<std::size_t>(c.Curve)]), name, ResultText(c.Value));
    }
  }
  if (r.Point) {
    // The measured point under the mouse, named by its file, in its set's colour.
    const DataSet& set = d.Curves.Data.at(r.Point->Set);
    text += QStringLiteral("&nbsp;&nbsp;&nbsp;<span style=\"color:%1\">%2: x %3, y %4</span>")
                .arg(HtmlColour(CurveColors[static_cast<std::size_t>(std::clamp(set.Slot, 0, 9))]),
                     QString::fromStdString(r.Point->Name).toHtmlEscaped(), ResultText(Real6(r.Point->X)),
                     ResultText(Real6(r.Point->Y)));
  }
  return text;
}

void TForm1::Image1PointerLeft() { StatusLine1->clear(); }

}  // namespace veltrana
