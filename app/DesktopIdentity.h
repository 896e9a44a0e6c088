// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// How the desktop recognises the program: the window's icon, and the name of the desktop entry the
// window belongs to, so that the shell groups the window with its menu entry.
namespace veltrana {

void UseDesktopIdentity();

}  // namespace veltrana
