// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Diagram > Coefficients...: the live coefficients window bound to the coefficient grid of the
// page shown. A moved slider writes its cell at once and asks for the Diagram command; the asks
// meet in one zero-time timer, so at most one diagram waits while one is drawn and the moves in
// between are dropped: the diagram that comes reads the cells as they stand by then.
#include <QObject>
#include <QTimer>

namespace veltrana {

class TCoefficientsWindow;
class TForm1;
class TStringGridR;

class LiveCoefficients : public QObject {
  Q_OBJECT

 public:
  explicit LiveCoefficients(TForm1& form);
  ~LiveCoefficients() override;

  // Shows the window beside the main window (made at its first showing) and brings it forward.
  void Open();
  // Null until the window is first opened.
  TCoefficientsWindow* Window() const { return window_; }

  // How many diagrams the sliders have drawn, and whether one waits to be drawn.
  int Redraws() const { return redraws_; }
  bool Pending() const { return timer_.isActive() || again_; }

 private:
  TStringGridR* Grid() const;
  // Shows the active page's function and its grid in the window.
  void Bind();
  void ShowName();
  void CellChanged(int row, int column);
  void Moved(int row, float value);
  void Released(int row, float value);
  void Ask();
  void Draw();
  void PlaceBesideForm();

  TForm1& form_;
  TCoefficientsWindow* window_ = nullptr;
  QTimer timer_;
  bool drawing_ = false;
  bool again_ = false;
  // Set while a slider writes its cell, so that the grid's change is not shown back.
  bool writing_ = false;
  int redraws_ = 0;
};

}  // namespace veltrana
