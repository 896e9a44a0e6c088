// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Where a window stands is worked out from its outer size, frame included. Before a window's
// first showing its frame is not known: the size is guessed from the frame of a window already
// shown, and once the window manager has framed the new window the placement is made again with
// the real size, so the first showing stands exactly where every later one does.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace veltrana {

// The frame's top-left corner for a window of the given outer size.
using Placement = std::function<QPoint(const QSize& outer)>;

void PlaceWindow(QWidget* window, const Placement& place);

// The top-left corner moved right and down as far as needed to stand in the screen's area, so that
// a window larger than the screen keeps its title bar and menu on it; an empty area moves nothing.
QPoint KeepTitleOnScreen(const QPoint& topLeft, const QRect& area);

// Where a window of outer size `outer` stands beside a main window whose frame is `main`, on a
// screen's area: right of the main window where the screen has room, else left of it, top edges
// level. Where neither side has room it stands over the main window's lower left corner (the
// pages, which it stands for), clear of everything from `keepClear` (a distance from the main
// frame's left edge) on as far as its width allows, and as low as the main window reaches. It
// is kept on the screen; an empty area places it on the right.
QPoint PlaceBeside(const QRect& main, const QSize& outer, const QRect& area, int keepClear);

// A window's outer rectangle as the window system tells it now. The widget's own frame geometry
// can stay unframed when it was first asked before the window manager framed the window.
QRect OuterFrame(const QWidget* window);

}  // namespace veltrana
