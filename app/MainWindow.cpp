// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "app/AccessibleParts.h"
#include "app/LiveCoefficients.h"
#include "app/KeyboardCommands.h"
#include "app/MainWindowAccess.h"
#include "app/MainWindowPages.h"
#include "app/MainWindowPicture.h"
#include "controls/ErrorReporter.h"
#include "core/PrivateFolder.h"
#include "windows/WindowFont.h"
#include "windows/WindowPlacement.h"

namespace veltrana {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  InstallAccessibleParts();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Veltrana"));
  // System menu and minimise button, no maximise button; the border still resizes.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(11));
  BuildControls();
  BuildMenus();
  BuildStatusLine();
  resize(kClientWidth, kClientHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
  ConnectHandlers();
  BuildPictureMenu();
  BuildViews();
  BuildUndoCommands();
  SetTabOrder(*this);
  NameControls(*this);
  AddKeyboardCommands(*this);
  FormCreate();
}

TForm1::~TForm1() {
  // The live coefficients follow the controls' signals: they go before the controls do.
  delete Live;
  Live = nullptr;
  // A drawing cancelled while it ran aside still uses the toolkit: it ends before the window does.
  LongWork::JoinAbandoned();
}

void TForm1::ConnectHandlers() {
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(Image1, &TDiagramImage::Click, this, &TForm1::Image1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
  // Unlike clicked, toggled also fires when code changes the box, so the view buttons and section
  // boxes follow either way.
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  connect(SaveFile1, &QAction::triggered, this, &TForm1::SaveFile1Click);
  connect(OpenFile1, &QAction::triggered, this, &TForm1::OpenFile1Click);
  connect(SaveDiagram1, &QAction::triggered, this, &TForm1::SaveDiagram1Click);
  connect(OpenDiagram1, &QAction::triggered, this, &TForm1::OpenDiagram1Click);
  connect(SystemCoord1, &QAction::triggered, this, &TForm1::SystemCoord1Click);
  connect(EditionFile1, &QAction::triggered, this, &TForm1::EditionFile1Click);
  connect(About1, &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::SetAuxiliaryWindows(TFormSC* formSC, TFormED* formED, TAboutBox* aboutBox) {
  auxiliary_.Use(formSC, formED, aboutBox);
}

void TForm1::MakeAuxiliaryWindowsOnDemand() { auxiliary_.MakeOnDemand(Params()); }

void TForm1::showEvent(QShowEvent* event) {
  if (!centred_ && !event->spontaneous()) {
    centred_ = true;
    PlaceWindow(this, [this](const QSize& outer) {
      const QRect area = screen() ? screen()->availableGeometry() : QRect();
      return KeepTitleOnScreen(QPoint(area.left() + (area.width() - outer.width()) / 2,
                                      area.top() + (area.height() - outer.height()) / 2),
                               area);
    });
  }
  QMainWindow::showEvent(event);
}

// An index other than 1 counts as XY, even the -1 of a control without pages.
Page TForm1::ActivePage() const { return PageControl1->currentIndex() == 1 ? Page::XYZ : Page::XY; }

void TForm1::SetActivePage(Page page) { PageControl1->setCurrentIndex(page == Page::XYZ ? 1 : 0); }

void TForm1::ClearResults() {
  for (QLabel* label : {Label14, Label18, Label19, Label20}) label->clear();
}

void TForm1::Command(const std::function<void()>& body) {
  Guarded([&] {
    try {
      body();
    } catch (...) {
      // The error box runs its own event loop over this window: ask for the repaint first, so
      // that the picture behind the box shows what the command drew before it failed.
      Image1->update();
      throw;
    }
  });
  Image1->update();
  NoteState();
}

}  // namespace veltrana
