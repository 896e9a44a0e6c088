// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A dialog service that answers from a script and records what it was asked, installed for the
// life of one test.
#include <QList>
#include <QPrinter>
#include <QStringList>
#include <optional>

#include "controls/ErrorReporter.h"
#include "windows/Dialogs.h"

namespace veltrana {

class ScriptedDialogs : public DialogService {
 public:
  ScriptedDialogs() { SetDialogs(this); }
  ~ScriptedDialogs() override { SetDialogs(nullptr); }

  // Next answers, taken from the front; an empty script cancels.
  QList<std::optional<QString>> openAnswers, saveAnswers;
  QList<Answer> questionAnswers;
  // The filter chosen with each save answer given through SaveFileNameAndFilter; 0 when none is left.
  QList<int> saveFilterAnswers;

  QStringList openFilters, saveFilters, saveProposals, questions;
  // Formulas typed into the formula dialog, and the prefix and text it showed each time, with the
  // column of its caret (0 at the end).
  QList<std::optional<QString>> formulaAnswers;
  QStringList formulaPrompts;
  QList<int> formulaCarets;
  // Open Data's columns and error bars, taken from the front (an empty script cancels), and the
  // proposals the dialog showed.
  QList<std::optional<DataChoice>> dataAnswers;
  QList<DataChoice> dataProposals;
  // Answers to the Yes/No questions, taken from the front (an empty script says No), and the
  // questions asked.
  QList<bool> yesNoAnswers;
  QStringList yesNoQuestions;
  // Each print goes to a PDF file of this name instead of a printer; an empty script cancels.
  QStringList printAnswers;
  // The size chosen with each print answer (the proposal when none is left), and the file each
  // print proposed before the answer.
  QList<PrintSize> printSizes;
  QStringList printProposals;

  bool SetUpPrinter(QWidget*, QPrinter& printer, PrintSize& size) override {
    printProposals << printer.outputFileName();
    if (printAnswers.isEmpty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printAnswers.takeFirst());
    if (!printSizes.isEmpty()) size = printSizes.takeFirst();
    return true;
  }

  std::optional<QString> OpenFileName(QWidget*, const QString& pipeFilter, const QString&) override {
    openFilters << pipeFilter;
    return openAnswers.isEmpty() ? std::nullopt : openAnswers.takeFirst();
  }
  std::optional<QString> SaveFileName(QWidget*, const QString& pipeFilter, const QString& proposedName) override {
    saveFilters << pipeFilter;
    saveProposals << proposedName;
    return saveAnswers.isEmpty() ? std::nullopt : saveAnswers.takeFirst();
  }
  std::optional<SaveChoice> SaveFileNameAndFilter(QWidget* parent, const QString& pipeFilter,
                                                  const QString& proposedName) override {
    const auto path = SaveFileName(parent, pipeFilter, proposedName);
    const int filter = saveFilterAnswers.isEmpty() ? 0 : saveFilterAnswers.takeFirst();
    return path ? std::optional<SaveChoice>(SaveChoice{*path, filter}) : std::nullopt;
  }
  std::optional<QString> FormulaText(QWidget*, const QString& prefix, const QString& current,
                                     int caretColumn) override {
    formulaPrompts << prefix + current;
    formulaCarets << caretColumn;
    return formulaAnswers.isEmpty() ? std::nullopt : formulaAnswers.takeFirst();
  }
  std::optional<DataChoice> DataColumnsChoice(QWidget*, const DataChoice& proposal) override {
    dataProposals << proposal;
    return dataAnswers.isEmpty() ? std::nullopt : dataAnswers.takeFirst();
  }
  bool AskYesNo(QWidget*, const QString& text) override {
    yesNoQuestions << text;
    return !yesNoAnswers.isEmpty() && yesNoAnswers.takeFirst();
  }
  Answer AskYesNoCancel(QWidget*, const QString& text) override {
    questions << text;
    return questionAnswers.isEmpty() ? Answer::Cancel : questionAnswers.takeFirst();
  }
};

// Collects the messages that would have gone to the error box.
class RecordedErrors {
 public:
  RecordedErrors() {
    SetErrorHandler([this](const std::string& message) { messages << QString::fromStdString(message); });
  }
  ~RecordedErrors() { SetErrorHandler(nullptr); }
  QStringList messages;
};

}  // namespace veltrana
