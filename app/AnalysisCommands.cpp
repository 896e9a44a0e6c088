// SPDX-License-Identifier: GPL-2.0-or-later
// Value, Null, Extremum and Inflection: read their own boxes, compute, show the result.
#include <QComboBox>
#include <QLabel>

#include "engine/AnalysisRequests.h"
#include "app/LongWork.h"
#include "app/MainWindow.h"
#include "app/ResultText.h"
#include "controls/EditR.h"

namespace veltrana {

namespace {
Real6 Read(TEditR* box) { return Real6(static_cast<Extended>(box->GetXVal())); }

// The position of the combo box's text among its items; a typed text that is none of them
// selects nothing (255).
std::uint8_t SelectedMethod(const QComboBox* combo) {
  const int index = combo->findText(combo->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
  return static_cast<std::uint8_t>(index < 0 ? 255 : index);
}
// A search holds the window's thread while it runs, under the busy cursor.
auto Search(QWidget* window, SearchKind kind) {
  LongWork work(window);
  work.Busy();
  return RunSearch(kind, Params());
}
}  // namespace

void TForm1::Button2Click() {
  Command([this] {
    WorkingParameters& p = Params();
    p.ValueX = Read(EditR7);
    p.ValueY = Read(EditR8);
    // The function and coefficients of the last diagram, not what the list and grid show now.
    const Real6 z = EvaluateAt(ActivePage(), p.ValueX, p.ValueY, p);
    Label14->setText(ResultText(z));
    Label14->adjustSize();
  });
}

void TForm1::ReadSearchBoxes() {
  WorkingParameters& p = Params();
  p.SearchMin = Read(EditR12);
  p.SearchMax = Read(EditR13);
  p.XError = Read(EditR14);
  p.YError = Read(EditR15);
}

void TForm1::Button3Click() {
  Command([this] {
    ReadSearchBoxes();
    Label18->setText(ResultText(Search(this, SearchKind::Zero)));
  });
}

void TForm1::Button4Click() {
  Command([this] {
    ReadSearchBoxes();
    Params().ExtremumMethod = SelectedMethod(ComboBox1);
    Label19->setText(ResultText(Search(this, SearchKind::Extremum)));
  });
}

void TForm1::Button5Click() {
  Command([this] {
    ReadSearchBoxes();
    Label20->setText(ResultText(Search(this, SearchKind::Inflection)));
  });
}

}  // namespace veltrana
