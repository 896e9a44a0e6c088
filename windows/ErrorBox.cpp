// SPDX-License-Identifier: GPL-2.0-or-later
#include "windows/ErrorBox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace veltrana {

namespace {
// Room the title bar takes besides the caption: the window icon and the frame's buttons.
constexpr int kTitleBarExtras = 160;
}  // namespace

void ShowErrorBox(const std::string& message) {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), QString::fromUtf8(message),
                  QMessageBox::Ok, owner);
  // The message may quote a file name or a formula: shown as the characters it holds, never as markup.
  box.setTextFormat(Qt::PlainText);
  // A short message ("File not found") makes a box so narrow that its caption is cut off in the
  // title bar; a spacer under the contents keeps it wide enough for the caption.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + kTitleBarExtras;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
  box.exec();
}

}  // namespace veltrana
