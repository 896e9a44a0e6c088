// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/Dialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QVBoxLayout>
#include <QPrinter>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

#include "windows/FileDialog.h"
#include "windows/FormulaDialog.h"

namespace veltrana {

namespace {

// The program's own dialog rather than Qt's or the desktop's: it starts exactly where we ask, keeps
// a typed name without an extension as it is, and keeps nothing between runs. It starts in the
// current directory every time. Open takes a typed name of a file that is not there too (the
// command then fails on it); Save asks before it takes the name of a file that exists.
TFileDialog* MakeFileDialog(QWidget* parent, const QString& pipeFilter, const QString& proposedName,
                            TFileDialog::Mode mode) {
  return new TFileDialog(parent, mode, ToQtFilter(pipeFilter).split(QStringLiteral(";;"), Qt::SkipEmptyParts),
                         QDir::currentPath(), proposedName);
}

std::optional<DialogService::SaveChoice> RunFileDialogWithFilter(TFileDialog* dialog) {
  std::optional<DialogService::SaveChoice> chosen;
  if (dialog->exec() == QDialog::Accepted)
    chosen = DialogService::SaveChoice{dialog->ChosenPath(), dialog->SelectedFilter()};
  delete dialog;
  return chosen;
}

std::optional<QString> RunFileDialog(TFileDialog* dialog) {
  const auto chosen = RunFileDialogWithFilter(dialog);
  return chosen ? std::optional<QString>(chosen->Path) : std::nullopt;
}

class QtDialogService : public DialogService {
 public:
  Answer AskYesNoCancel(QWidget* parent, const QString& text) override {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
      case QMessageBox::Yes:
        return Answer::Yes;
      case QMessageBox::No:
        return Answer::No;
      default:
        return Answer::Cancel;
    }
  }
};

DialogService*& Installed() {
  static DialogService* service = nullptr;
  return service;
}

// Qt splits patterns on blanks only. "*.*" is every file to the classic dialogs, but to Qt only
// names with a dot: it becomes "*".
QString QtPatterns(const QString& patterns) {
  QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& pattern : list) {
    pattern = pattern.trimmed();
    if (pattern == QStringLiteral("*.*")) pattern = QStringLiteral("*");
  }
  return list.join(QLatin1Char(' '));
}

// Qt reads the patterns between the last parentheses.
QString WithQtPatterns(const QString& name) {
  const qsizetype open = name.lastIndexOf(QLatin1Char('('));
  return name.left(open + 1) + QtPatterns(name.mid(open + 1, name.size() - open - 2)) + QLatin1Char(')');
}

}  // namespace

std::optional<QString> DialogService::OpenFileName(QWidget* parent, const QString& pipeFilter,
                                                   const QString& proposedName) {
  return RunFileDialog(MakeFileDialog(parent, pipeFilter, proposedName, TFileDialog::Mode::Open));
}

std::optional<QString> DialogService::SaveFileName(QWidget* parent, const QString& pipeFilter,
                                                   const QString& proposedName) {
  return RunFileDialog(MakeFileDialog(parent, pipeFilter, proposedName, TFileDialog::Mode::Save));
}

std::optional<DialogService::SaveChoice> DialogService::SaveFileNameAndFilter(QWidget* parent,
                                                                             const QString& pipeFilter,
                                                                             const QString& proposedName) {
  return RunFileDialogWithFilter(MakeFileDialog(parent, pipeFilter, proposedName, TFileDialog::Mode::Save));
}

QString ReplaceQuestion(const QString& path) {
  return QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName());
}

bool DialogService::AskYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Yes | QMessageBox::No, parent);
  // Enter alone does not replace a file or drop a diagram.
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

std::optional<QString> DialogService::FormulaText(QWidget* parent, const QString& prefix, const QString& current,
                                                  int caretColumn) {
  TFormulaDialog dialog(parent,
                        QStringLiteral("Formula in X%1, coefficients A to J:")
                                .arg(prefix == QStringLiteral("Z=") ? QStringLiteral(" and Y") : QString()) +
                            QStringLiteral("\n") + prefix,
                        current, caretColumn);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Text();
}

std::optional<DataChoice> DialogService::DataColumnsChoice(QWidget* parent, const DataChoice& proposal) {
  TDataColumnsDialog dialog(parent, proposal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

bool DialogService::SetUpPrinter(QWidget* parent, QPrinter& printer, PrintSize& size) {
  QPrintDialog dialog(&printer, parent);
  // Printing to a file starts in the current directory, as the other dialogs do.
  if (printer.outputFileName().isEmpty()) {
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
      file->setText(QDir::current().absoluteFilePath(QStringLiteral("FNC001.pdf")));
  }
  auto* options = new QWidget;
  options->setWindowTitle(QStringLiteral("Diagram"));
  auto* trueSize = new QCheckBox(QStringLiteral("Print at the screen's &true size"), options);
  trueSize->setObjectName(QStringLiteral("TrueSize1"));
  trueSize->setChecked(size == PrintSize::TrueSize);
  auto* layout = new QVBoxLayout(options);
  layout->addWidget(trueSize);
  layout->addStretch();
  dialog.setOptionTabs({options});
  if (dialog.exec() != QDialog::Accepted) return false;
  size = trueSize->isChecked() ? PrintSize::TrueSize : PrintSize::FitWidth;
  return true;
}

DialogService& Dialogs() {
  static QtDialogService real;
  return Installed() ? *Installed() : real;
}

void SetDialogs(DialogService* service) { Installed() = service; }

QString ToQtFilter(const QString& pipeFilter) {
  const QStringList parts = pipeFilter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString name = parts[i].trimmed();
    const QString patterns = parts[i + 1].trimmed();
    const qsizetype open = name.lastIndexOf(QLatin1Char('('));
    if (name.endsWith(QLatin1Char(')')) && open >= 0)
      filters << WithQtPatterns(name);
    else
      filters << name + QStringLiteral(" (") + QtPatterns(patterns) + QLatin1Char(')');
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace veltrana
