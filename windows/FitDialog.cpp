// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/FitDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/ErrorReporter.h"
#include "core/WorkProgress.h"
#include "engine/FitCommands.h"

namespace veltrana {

namespace {

// Lets the user pick the data, the coefficients to vary and their bounds, has a fit run on them
// and shows what came of it. The constructor lays out the choices from offer_; FitButtonClick
// turns them into a request for the RunFit callback and passes the answer to ShowResult or
// ShowFailure. Both begin with ClearResult, so the result side holds one outcome at a time. The
// last good fit stays in result_, which UseButtonClick hands to UseCoefficients; the values that
// come back become the starts of the next fit. The owner supplies the callbacks, and each is
// tested before it is called.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The caller passes the item to setItem, which makes the table its owner.
QTableWidgetItem* Cell(const std::string& text, const QString& spoken) {
  auto* item = new QTableWidgetItem(Q(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // What a screen reader says for the cell: the row's coefficient and the column, not a bare number.
  item->setData(Qt::AccessibleTextRole, spoken);
  return item;
}

// The width of a message beside the tables: wide enough that a sentence wraps into lines, not words.
constexpr int kMessageWidth = 360;

// A table as large as its cells, so that every row and column shows without scrolling.
void FitToContents(QTableWidget* table) {
  // The cells must be in place by now, since the sizes are summed from them. With a frame of 1, no
  // row heading and columns of 40, 80, 90 and 70 the width is 2 + 280 = 282.
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
  // A heading counts as visible only while its table is shown, so a table is shown before it is
  // measured; otherwise the row headings would be left out of the width.
  int width = 2 * table->frameWidth() + (table->verticalHeader()->isVisible() ? table->verticalHeader()->width() : 0);
  for (int c = 0; c < table->columnCount(); ++c) width += table->columnWidth(c);
  int height = 2 * table->frameWidth() + table->horizontalHeader()->height();
  for (int r = 0; r < table->rowCount(); ++r) height += table->rowHeight(r);
  // With the size fixed to the contents a scroll bar would only cover cells.
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setFixedSize(width, height);
}

QTableWidget* ReadOnlyTable(QWidget* parent, const char* name, const QString& accessible, const QString& description) {
  auto* table = new QTableWidget(parent);
  table->setObjectName(QString::fromLatin1(name));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setAccessibleName(accessible);
  table->setAccessibleDescription(description);
  // The correlation table brings its row headings back when it is filled.
  table->verticalHeader()->hide();
  // Tab goes on to the next control; the arrows move from cell to cell.
  table->setTabKeyNavigation(false);
  return table;
}

}  // namespace

// The parameter is moved from before the body runs, so everything below reads offer_ and not
// offer.
TFitDialog::TFitDialog(FitOffer offer, QWidget* parent) : QDialog(parent), offer_(std::move(offer)) {
  setObjectName(QStringLiteral("FitDialog"));
  setWindowTitle(QStringLiteral("Fit to Data"));
  // The choices on the left, the result beside them, so that neither needs to scroll.
  auto* outer = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);
  auto* layout = new QVBoxLayout;
  auto* results = new QVBoxLayout;
  columns->addLayout(layout);
  // The stretch gives spare width to the results; the choices keep their own.
  columns->addLayout(results, 1);

  auto* choices = new QGridLayout;
  auto* dataLabel = new QLabel(QStringLiteral("&Data:"), this);
  DataBox = new QComboBox(this);
  DataBox->setObjectName(QStringLiteral("DataBox"));
  // Entries go in the order of offer_.Data, so the box's index is also the index of the data set,
  // as Choices and FitButtonClick take it.
  for (std::size_t i = 0; i < offer_.Data.size(); ++i) DataBox->addItem(Q(offer_.DataName(i)));
  dataLabel->setBuddy(DataBox);
  choices->addWidget(dataLabel, 0, 0);
  choices->addWidget(DataBox, 0, 1, 1, 3);
  NoDataLabel = new QLabel(Q(kNoDataToFitText), this);
  NoDataLabel->setObjectName(QStringLiteral("NoDataLabel"));
  NoDataLabel->setWordWrap(true);
  NoDataLabel->setVisible(!offer_.HasData());
  DataBox->setVisible(offer_.HasData());
  choices->addWidget(NoDataLabel, 1, 0, 1, 4);

  choices->addWidget(new QLabel(QStringLiteral("Model:"), this), 2, 0);
  ModelLabel = new QLabel(Q(FitModelText(offer_.Model)), this);
  ModelLabel->setObjectName(QStringLiteral("ModelLabel"));
  ModelLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  choices->addWidget(ModelLabel, 2, 1, 1, 3);

  const QStringList heads{QStringLiteral("Vary"), QStringLiteral("Start"), QStringLiteral("Low"), QStringLiteral("High")};
  for (int c = 0; c < heads.size(); ++c) choices->addWidget(new QLabel(heads[c], this), 3, c);
  const FitChoices first = offer_.FirstChoices();
  for (int i = 0; i < 10; ++i) {
    const QString letter = Q(CoefficientLetter(i));
    // Grid rows 0 to 3 hold the data box, the message, the model and the headings, so the
    // coefficients take rows 4 to 13.
    const int row = 4 + i;
    Vary[i] = new QCheckBox(letter, this);
    Vary[i]->setObjectName(QStringLiteral("Vary") + letter);
    // Bit i stands for coefficient i: a mask of 5 ticks rows 0 and 2.
    Vary[i]->setChecked(first.Vary & (1u << i));
    StartLabels[i] = new QLabel(Q(FitNumberText(offer_.Start[static_cast<std::size_t>(i)])), this);
    StartLabels[i]->setAccessibleName(QStringLiteral("Start of ") + letter);
    LowBoxes[i] = new QLineEdit(this);
    LowBoxes[i]->setObjectName(QStringLiteral("Low") + letter);
    LowBoxes[i]->setAccessibleName(QStringLiteral("Low bound of ") + letter);
    LowBoxes[i]->setPlaceholderText(QStringLiteral("none"));
    HighBoxes[i] = new QLineEdit(this);
    HighBoxes[i]->setObjectName(QStringLiteral("High") + letter);
    HighBoxes[i]->setAccessibleName(QStringLiteral("High bound of ") + letter);
    HighBoxes[i]->setPlaceholderText(QStringLiteral("none"));
    for (QLineEdit* box : {LowBoxes[i], HighBoxes[i]}) box->setMinimumWidth(90);
    choices->addWidget(Vary[i], row, 0);
    choices->addWidget(StartLabels[i], row, 1);
    choices->addWidget(LowBoxes[i], row, 2);
    choices->addWidget(HighBoxes[i], row, 3);
    // As the coefficients window, only the rows the model reads; one it reads but never varies
    // (the polynomial's degree) shows its value, not a tick.
    const bool shown = offer_.Shown() & (1u << i);
    const bool fixed = offer_.Fixed & (1u << i);
    // Hiding a row does not take it out of the choices: Choices reads all ten rows, shown or not.
    for (QWidget* w : std::initializer_list<QWidget*>{Vary[i], StartLabels[i], LowBoxes[i], HighBoxes[i]})
      w->setVisible(shown);
    // This follows the tick set from the first choices and overrides it. The box is disabled as
    // well, so the user cannot bring the bit back into the mask.
    if (fixed) {
      Vary[i]->setChecked(false);
      Vary[i]->setEnabled(false);
      Vary[i]->setToolTip(QStringLiteral("Fixed: the degree is not fitted"));
      Vary[i]->setAccessibleDescription(QStringLiteral("Fixed, not fitted"));
      LowBoxes[i]->setEnabled(false);
      HighBoxes[i]->setEnabled(false);
    }
  }
  layout->addLayout(choices);

  FitButton = new QPushButton(QStringLiteral("&Fit"), this);
  FitButton->setObjectName(QStringLiteral("FitButton"));
  // Without data there is no set to fetch by index, so the button stays off for the life of the
  // dialog.
  FitButton->setEnabled(offer_.HasData());
  // Enter in a bound's box starts the fit.
  FitButton->setDefault(true);
  layout->addWidget(FitButton);
  layout->addStretch(1);

  FailureLabel = new QLabel(this);
  FailureLabel->setObjectName(QStringLiteral("FailureLabel"));
  FailureLabel->setWordWrap(true);
  FailureLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  FailureLabel->setAccessibleName(QStringLiteral("Fit failure"));
  FailureLabel->setMinimumWidth(kMessageWidth);
  FailureLabel->hide();
  results->addWidget(FailureLabel);
  GridNoticeLabel = new QLabel(this);
  GridNoticeLabel->setObjectName(QStringLiteral("GridNoticeLabel"));
  GridNoticeLabel->setWordWrap(true);
  GridNoticeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  GridNoticeLabel->setAccessibleName(QStringLiteral("Grid values"));
  GridNoticeLabel->setMinimumWidth(kMessageWidth);
  GridNoticeLabel->hide();

  ResultTable = ReadOnlyTable(this, "ResultTable", QStringLiteral("Fitted coefficients"),
                              QStringLiteral("Each fitted coefficient with its value, standard error and relative error"));
  // The four columns are the ones ShowResult fills: letter, value, standard error and relative
  // error.
  ResultTable->setColumnCount(4);
  QStringList headers;
  for (const char* h : kFitTableHeaders) headers << QString::fromLatin1(h);
  ResultTable->setHorizontalHeaderLabels(headers);
  results->addWidget(ResultTable);
  FiguresLabel = new QLabel(this);
  FiguresLabel->setObjectName(QStringLiteral("FiguresLabel"));
  FiguresLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  FiguresLabel->setAccessibleName(QStringLiteral("Fit figures"));
  results->addWidget(FiguresLabel);
  CorrelationTable = ReadOnlyTable(this, "CorrelationTable", QStringLiteral("Correlation matrix"),
                                   QStringLiteral("The correlations of the fitted coefficients"));
  results->addWidget(CorrelationTable);
  results->addWidget(GridNoticeLabel);
  results->addStretch(1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // The action role neither accepts nor rejects, so the dialog stays open after a click and can
  // show the grid notice.
  UseButton = buttons->addButton(QStringLiteral("&Use these coefficients"), QDialogButtonBox::ActionRole);
  UseButton->setObjectName(QStringLiteral("UseButton"));
  UseButton->setEnabled(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);

  connect(FitButton, &QPushButton::clicked, this, &TFitDialog::FitButtonClick);
  connect(UseButton, &QPushButton::clicked, this, &TFitDialog::UseButtonClick);
  // Needs every result widget to exist, so it comes last; it hides the empty tables and labels.
  ClearResult();
}

// Reads the widgets afresh at each call and keeps nothing. The bounds are parsed for all ten rows,
// each with a name such as "Low " and its letter to go with the text.
FitChoices TFitDialog::Choices() const {
  FitChoices c;
  // An empty box has index -1, which would become a huge number as a size; it is raised to 0
  // first.
  c.DataSet = static_cast<std::size_t>(std::max(0, DataBox->currentIndex()));
  for (int i = 0; i < 10; ++i) {
    // Ticks on rows 0 and 3 add the bits 1 and 8.
    if (Vary[i]->isChecked()) c.Vary |= static_cast<CoefficientMask>(1u << i);
    const std::string letter = CoefficientLetter(i);
    c.Low[i] = ParseBoundText(LowBoxes[i]->text().toStdString(), "Low " + letter);
    c.High[i] = ParseBoundText(HighBoxes[i]->text().toStdString(), "High " + letter);
  }
  return c;
}

// result_ and the Use button change together: the button is enabled only while a result is held.
// Emptying the tables also deletes their items.
void TFitDialog::ClearResult() {
  result_.reset();
  UseButton->setEnabled(false);
  ResultTable->setRowCount(0);
  ResultTable->hide();
  CorrelationTable->setRowCount(0);
  CorrelationTable->setColumnCount(0);
  CorrelationTable->hide();
  FiguresLabel->clear();
  FiguresLabel->hide();
  FailureLabel->clear();
  FailureLabel->hide();
  GridNoticeLabel->clear();
  GridNoticeLabel->hide();
}

// An earlier result is dropped too, so after a failed fit there is nothing for the Use button to
// apply.
void TFitDialog::ShowFailure(const std::string& text) {
  ClearResult();
  FailureLabel->setText(Q(text));
  FailureLabel->setAccessibleDescription(Q(text));
  FailureLabel->show();
  Regrow();
}

// r must not refer to result_ itself, because ClearResult empties that before r is read.
void TFitDialog::ShowResult(const FitResult& r) {
  ClearResult();
  result_ = r;
  // The name is kept with the result, since the user may pick other data before pressing Use, and
  // the grid notice must still name the curve that was fitted.
  resultData_ = offer_.HasData() ? offer_.DataName(static_cast<std::size_t>(std::max(0, DataBox->currentIndex()))) : std::string();
  const std::vector<FitTableRow> rows = FitTableRows(r);
  ResultTable->setRowCount(static_cast<int>(rows.size()));
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    const FitTableRow& row = rows[static_cast<std::size_t>(k)];
    const QString spoken = Q(row.Spoken);
    const QString letter = Q(row.Letter);
    ResultTable->setItem(k, 0, Cell(row.Letter, spoken));
    ResultTable->setItem(k, 1, Cell(row.Value, letter + QStringLiteral(" value ") + Q(row.Value)));
    ResultTable->setItem(k, 2, Cell(row.StandardError, letter + QStringLiteral(" standard error ") + Q(row.StandardError)));
    ResultTable->setItem(k, 3, Cell(row.RelativeError, letter + QStringLiteral(" relative error ") + Q(row.RelativeError)));
  }
  ResultTable->show();
  FitToContents(ResultTable);

  QStringList figures;
  for (const std::string& line : FitFigureLines(r)) figures << Q(line);
  FiguresLabel->setText(figures.join(QLatin1Char('\n')));
  // The label puts each figure on its own line; a screen reader gets them as one sentence parted
  // by semicolons.
  FiguresLabel->setAccessibleDescription(figures.join(QStringLiteral("; ")));
  FiguresLabel->show();

  // The matrix is taken as square, with its rows in the order of the fitted coefficients, so
  // letters serves both headings and the spoken text. It must not have more rows than there are
  // letters. An empty one leaves the table hidden, as ClearResult left it.
  const auto cells = FitCorrelationCells(r);
  QStringList letters;
  for (const FitTableRow& row : rows) letters << Q(row.Letter);
  if (!cells.empty()) {
    CorrelationTable->setRowCount(static_cast<int>(cells.size()));
    CorrelationTable->setColumnCount(static_cast<int>(cells.size()));
    CorrelationTable->setHorizontalHeaderLabels(letters);
    CorrelationTable->verticalHeader()->show();
    CorrelationTable->setVerticalHeaderLabels(letters);
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
      for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
        const std::string& text = cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        CorrelationTable->setItem(i, j, Cell(text, QStringLiteral("Correlation of %1 and %2: %3").arg(letters[i], letters[j], Q(text))));
      }
    // Shown before it is measured, so that the row headings count in the width.
    CorrelationTable->show();
    FitToContents(CorrelationTable);
  }
  UseButton->setEnabled(true);
  Regrow();
}

void TFitDialog::Regrow() {
  // The result side grows with what it shows; the dialog follows, never cutting a line off.
  layout()->activate();
  // The layout has just been brought up to date, so the size taken here counts the labels and
  // tables shown or hidden a moment ago. The dialog shrinks again when less is shown.
  adjustSize();
}

// Only a failed and a cancelled fit are handled here; any other exception, such as the one at
// throws for a bad index, passes out to Guarded.
void TFitDialog::FitButtonClick() {
  Guarded([this] {
    try {
      // The request is built before anything on the result side changes, so an error raised here
      // that is not a failed fit leaves the previous result in place.
      const FitRequest request = offer_.Request(Choices());
      // The shared pointer keeps the points alive through the fit and the Fitted callback.
      const std::shared_ptr<const MeasuredData> points = offer_.Data.at(Choices().DataSet);
      if (!RunFit) return;
      const FitResult r = RunFit(request, points);
      // Reached only when RunFit returns, which is why a cancelled fit leaves the earlier result
      // untouched.
      ShowResult(r);
      if (Fitted) Fitted(r, points, offer_.DataName(Choices().DataSet));
    } catch (const FitFailed& failed) {
      // A fit that did not converge is an answer, not a fault: the dialog tells it and stays.
      ShowFailure(FitFailureText(failed));
    } catch (const WorkCancelled&) {
      // A cancelled fit changes nothing: the result before it, if any, stays with its button.
    }
  });
}

void TFitDialog::UseButtonClick() {
  if (!result_ || !UseCoefficients) return;
  // The coefficients that come back are those the grid now holds, which may depart from the fitted
  // ones; nothing comes back when there are none to report. result_ is kept, so the button can be
  // used again.
  const std::optional<Coefficients> held = UseCoefficients(*result_);
  // An empty notice hides the label, which also removes the notice of an earlier use.
  const std::string notice = held ? GridDepartureText(GridDepartures(*result_, *held), FitCurveName(resultData_)) : std::string();
  GridNoticeLabel->setText(Q(notice));
  GridNoticeLabel->setAccessibleDescription(Q(notice));
  GridNoticeLabel->setVisible(!notice.empty());
  if (held) {
    // The grid holds the fitted values now: the next fit starts from them.
    for (std::size_t i = 0; i < held->size(); ++i) {
      // The offer and its label change together: the label alone would show a start that the next
      // request, built from offer_, does not hold.
      offer_.Start[i] = static_cast<Extended>((*held)[i]);
      StartLabels[i]->setText(Q(FitNumberText(offer_.Start[i])));
    }
  }
  Regrow();
}

}  // namespace veltrana
