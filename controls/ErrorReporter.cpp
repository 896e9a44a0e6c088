#include "controls/ErrorReporter.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

namespace veltrana {

namespace {
void ShowErrorBox(const std::string& message) {
  QWidget* owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  QMessageBox::critical(owner, QApplication::applicationDisplayName(), QString::fromUtf8(message));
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
