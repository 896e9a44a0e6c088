// SPDX-License-Identifier: GPL-2.0-or-later
#include "controls/EditR.h"

#include "controls/LocaleSeparator.h"
#include "controls/QtTypedKeys.h"

namespace veltrana {

std::string TEditR::BoxText::Text() const { return edit_.text().toStdString(); }

void TEditR::BoxText::SetText(const std::string& text) { edit_.setText(QString::fromStdString(text)); }

std::string TEditR::BoxText::Name() const { return edit_.accessibleName().toStdString(); }

TEditR::TEditR(QWidget* owner) : NumberLineEdit(owner), text_(*this), logic_(text_) {
  // Composed input would bypass the key hook; numbers need no input method.
  setAttribute(Qt::WA_InputMethodEnabled, false);
  setText(QStringLiteral("0"));
}

float TEditR::GetXVal() {
  try {
    return logic_.ReadValue(LocaleSeparator());
  } catch (...) {
    ShowFaultyText();
    throw;
  }
}

void TEditR::ShowFaultyText() {
  // Only a box the user can see; a box on a page not shown stays where it is.
  if (!isVisible()) return;
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

void TEditR::SetXVal(float x) { logic_.WriteValue(x, LocaleSeparator()); }

void TEditR::CheckInsertion(const QString& text) const { logic_.CheckPastedText(text.toStdString(), LocaleSeparator()); }

void TEditR::keyPressEvent(QKeyEvent* event) {
  const auto hook = [this](char32_t ch) { return logic_.TypedCharacter(ch, LocaleSeparator()); };
  const auto deliver = [this](QKeyEvent* e) { NumberLineEdit::keyPressEvent(e); };
  if (FilterKeyPress(this, event, hook, deliver) == KeyVerdict::PassOriginal) NumberLineEdit::keyPressEvent(event);
}

}  // namespace veltrana
