// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/KeyboardCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>

#include "app/MainWindow.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"

namespace veltrana {

void TurnPage(TForm1& f, int step) {
  const int count = f.PageControl1->count();
  if (count < 2) return;
  QWidget* focus = QApplication::focusWidget();
  const bool onPage = focus && f.PageControl1->currentWidget()->isAncestorOf(focus);
  f.PageControl1->setCurrentIndex(((f.PageControl1->currentIndex() + step) % count + count) % count);
  if (onPage) (f.ActivePage() == Page::XYZ ? f.ListBox2 : f.ListBox1)->setFocus(Qt::TabFocusReason);
}

void AddKeyboardCommands(TForm1& f) {
  // T on the picture, offered in the menu too; the key stays the picture's, so that T typed in a
  // list still finds its entry.
  f.Trace1 = new QAction(QStringLiteral("T&race"), &f);
  f.Trace1->setObjectName(QStringLiteral("Trace1"));
  f.Trace1->setShortcut(QKeySequence(Qt::Key_T));
  f.Trace1->setShortcutContext(Qt::WidgetShortcut);
  f.Image1->addAction(f.Trace1);
  f.Diagram1->insertAction(f.SampleThisView1, f.Trace1);
  QObject::connect(f.Trace1, &QAction::triggered, &f, [&f] {
    // The trace's keys are the picture's: it takes the focus first.
    f.Image1->setFocus(Qt::ShortcutFocusReason);
    f.StartTrace();
  });

  const auto turn = [&f](const QKeySequence& keys, int step) {
    auto* shortcut = new QShortcut(keys, &f);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &f, [&f, step] { TurnPage(f, step); });
  };
  turn(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
  turn(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
  turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1);
  turn(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
  turn(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

}  // namespace veltrana
