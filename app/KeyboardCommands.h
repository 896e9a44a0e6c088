// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys that reach the main window's commands without the mouse: each button of the window
// has its mnemonic (Alt and the underlined letter), Diagram > Trace starts the trace that T starts
// on the picture, and Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the pages from
// any control of the window.
namespace veltrana {

class TForm1;

void AddKeyboardCommands(TForm1& form);

// The next page (step 1) or the one before (-1), round; the focus, where it was on the page left,
// goes to the first control of the page shown.
void TurnPage(TForm1& form, int step);

}  // namespace veltrana
