// SPDX-License-Identifier: GPL-2.0-or-later
// The picture's context menu: the diagram to the clipboard, the diagram exported in any format
// written (core/PictureFormats.h), and the current sample file exported as comma-separated text.
#include <QApplication>
#include <optional>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>

#include "app/FileCommandNames.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/MainWindowPicture.h"
#include "app/PictureFileChoice.h"
#include "core/Errors.h"
#include "core/SaveFile.h"
#include "engine/DiagramExport.h"
#include "engine/FitCommands.h"
#include "engine/Parameters.h"
#include "engine/PictureDrawing.h"
#include "samplefile/SampleCsv.h"
#include "windows/Dialogs.h"

namespace veltrana {

namespace {

const QString kExportDiagramProposal = QStringLiteral("FNC001.png");
const QString kExportSamplesFilter = QStringLiteral("CSV files (*.csv)|*.csv|All|*.*");
const QString kSvgMimeType = QStringLiteral("image/svg+xml");

// The picture's SVG, drawn aside while the window waits: a large sample file takes a while.
std::string DrawingAside(LongWork& work, const QImage& picture, const std::optional<DiagramSource>& drawing) {
  return work.Aside<std::string>([picture = picture.copy(), drawing] { return PictureAsSvg(picture, drawing); });
}

}  // namespace

void TForm1::BuildPictureMenu() {
  PictureMenu = new QMenu(this);
  PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
  auto item = [this](const char* name, const QString& caption, void (TForm1::*handler)()) {
    QAction* action = PictureMenu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  CopyDiagram1 = item("CopyDiagram1", QStringLiteral("&Copy Diagram"), &TForm1::CopyDiagram1Click);
  ExportDiagram1 = item("ExportDiagram1", QStringLiteral("&Export Diagram..."), &TForm1::ExportDiagram1Click);
  ExportSamples1 = item("ExportSamples1", QStringLiteral("Export &Samples as CSV..."), &TForm1::ExportSamples1Click);
  connect(Image1, &TDiagramImage::ContextMenu, PictureMenu, [this](const QPoint& at) { PictureMenu->popup(at); });
}

void TForm1::CopyDiagram1Click() {
  Command([this] {
    LongWork work(this, Progress, QStringLiteral("Drawing the diagram..."));
    const std::string svg = DrawingAside(work, Image1->Picture(), Image1->Drawing);
    auto* mime = new QMimeData;
    mime->setImageData(Image1->Picture());
    mime->setData(kSvgMimeType, QByteArray::fromStdString(svg));
    QApplication::clipboard()->setMimeData(mime);
  });
}

void TForm1::ExportDiagram1Click() {
  Command([this] {
    const auto target =
        ChoosePictureTarget(this, PictureUse::Export, QStringLiteral("Export Diagram"), kExportDiagramProposal);
    if (!target) return;
    LongWork work(this, Progress, QStringLiteral("Drawing the diagram..."));
    work.Busy();
    SaveDiagramAs(target->Format, Image1->Picture(),
                  [&] { return DrawingAside(work, Image1->Picture(), Image1->Drawing); },
                  QFile::encodeName(target->Path).toStdString());
  });
}

void TForm1::ExportSamples1Click() {
  Command([this] {
    // The residuals are points of a fit, not samples: the hidden diagram's are not what is shown.
    if (ActivePage() == Page::XY && Model.Residuals) throw RefusedError(kResidualsHaveNoSamplesText);
    const std::string current = Params().CurrentFile;
    // The sample file's name with .csv; before any file was drawn, that of the page's own file.
    const QString source = current.empty() ? DefaultSampleFile(ActivePage()) : QFile::decodeName(current.c_str());
    const QString proposal = QFileInfo(source).completeBaseName() + QStringLiteral(".csv");
    const auto path = Dialogs().SaveFileName(this, kExportSamplesFilter, proposal);
    if (!path) return;
    // Read as the kind of file it was last drawn as; otherwise as the page shown reads it.
    const Page page = Image1->Drawing && Image1->Drawing->File == current ? Image1->Drawing->ThePage : ActivePage();
    // The target is opened with the first piece of text, so that a file that cannot be read leaves
    // it untouched even where it has to be written in place.
    // A cancel drops the temporary the text went to, so that no file is left.
    std::optional<SaveFile> file;
    const std::string target = QFile::encodeName(*path).toStdString();
    LongWork work(this, Progress, QStringLiteral("Writing the samples..."));
    WriteSamplesCsv(
        current, page,
        [&](const char* bytes, std::size_t size) {
          if (!file) file.emplace(target);
          file->Write(bytes, size);
        },
        &work);
    if (file) file->Commit();
  });
}

}  // namespace veltrana
