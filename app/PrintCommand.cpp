// SPDX-License-Identifier: GPL-2.0-or-later
// File > Print... (Ctrl+P): the diagram's vector drawing through the platform's print dialog, as
// wide as the printable area, or at the screen's true size when the user asks for it (as large as
// fits when that does not), keeping its shape.
#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPrinter>

#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "core/Errors.h"
#include "engine/DrawingPdf.h"
#include "engine/PictureDrawing.h"
#include "windows/Dialogs.h"

namespace veltrana {

void TForm1::BuildPrintCommand() {
  File1->addSeparator();
  Print1 = File1->addAction(QStringLiteral("&Print..."));
  Print1->setObjectName(QStringLiteral("Print1"));
  Print1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(Print1, &QAction::triggered, this, &TForm1::Print1Click);
}

void TForm1::Print1Click() {
  Command([this] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Veltrana diagram"));
    // A printer that writes a file (none other is installed) proposes one in the current folder.
    if (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty())
      printer.setOutputFileName(QDir::current().absoluteFilePath(QStringLiteral("FNC001.pdf")));
    DialogService::PrintSize size = DialogService::PrintSize::FitWidth;
    if (!Dialogs().SetUpPrinter(this, printer, size)) return;
    LongWork work(this, Progress, QStringLiteral("Drawing the diagram..."));
    work.Busy();
    const QImage picture = Image1->Picture().copy();
    const std::optional<DiagramSource> drawing = Image1->Drawing;
    // The drawing for paper: its curves where their samples lie, not stepped along the pixels.
    const std::string svg =
        work.Aside<std::string>([picture, drawing] { return PictureForDevice(picture, drawing); });
    QPainter painter;
    if (!painter.begin(&printer)) throw RefusedError("The printer cannot be started");
    const QRectF printable(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    PaintDrawing(painter, svg,
                 PlaceOnPage(picture.width(), picture.height(), printable, printer.resolution(),
                             size == DialogService::PrintSize::TrueSize));
    if (!painter.end()) throw RefusedError("The printer did not take the diagram");
  });
}

}  // namespace veltrana
