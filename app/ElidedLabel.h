// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A one-line label of the status line. It asks for the width of its whole text and takes less when
// the line is short of room: the text, rich text with its colours included, is then cut at the
// right with an ellipsis, and the whole text shows in the tooltip. Its text() stays the whole
// text, so a screen reader reads all of it.
#include <QLabel>
#include <QPointer>

namespace veltrana {

class TElidedLabel : public QLabel {
 public:
  explicit TElidedLabel(QWidget* parent = nullptr);

  // Whether the text is wider than the label and is shown cut.
  bool Elided() const;
  // The text without its markup, as the tooltip and a screen reader give it.
  QString PlainText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int TextWidth() const;
  // Follows the width of the line it stands in, of which its least width is a share.
  void ListenToParent();
  QPointer<QWidget> listened_;
};

}  // namespace veltrana
