#include "windows/CentreOver.h"

#include <QWidget>
#include <cmath>

namespace veltrana {

void CentreOver(QWidget* dialog, QWidget* mainWindow) {
  const QRect main = mainWindow->frameGeometry();
  QSize outer = dialog->frameGeometry().size();
  // A window never shown has no frame yet; borrow the main window's so the first showing sits
  // where the later ones do.
  if (outer == dialog->geometry().size()) outer += main.size() - mainWindow->geometry().size();
  const int top = static_cast<int>(std::trunc(main.top() + main.height() * 0.5 - outer.height() * 0.5));
  const int left = static_cast<int>(std::trunc(main.left() + main.width() * 0.5 - outer.width() * 0.5));
  dialog->move(left, top);
}

}  // namespace veltrana
