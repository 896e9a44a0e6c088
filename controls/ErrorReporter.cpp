#include "controls/ErrorReporter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <exception>

namespace veltrana {

namespace {
// Room the title bar takes besides the caption: the window icon and the frame's buttons.
constexpr int kTitleBarExtras = 160;

void ShowErrorBox(const std::string& message) {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), QString::fromUtf8(message),
                  QMessageBox::Ok, owner);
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

ErrorHandler& Handler() {
  static ErrorHandler handler = ShowErrorBox;
  return handler;
}
}  // namespace

void SetErrorHandler(ErrorHandler handler) { Handler() = handler ? std::move(handler) : ShowErrorBox; }

void ReportError(const std::string& message) { Handler()(message); }

bool Guarded(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    ReportError(e.what());
  } catch (...) {
    ReportError("Unknown error");
  }
  return false;
}

}  // namespace veltrana
