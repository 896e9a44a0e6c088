// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A sample file named on the command line (`veltrana FILE`, as the desktop starts the program for
// a file): once the window has started as it always does, the file is opened as Open File opens
// the file chosen in its dialog.
#include <optional>
#include <string>

namespace veltrana {

class TForm1;

// The first argument left after the toolkit took its own, as a full path byte for byte; nothing
// without one.
std::optional<std::string> StartFile(int argc, char** argv);

// Opens the file from the event loop, so that the window is up (and any error box stands over it).
void OpenWhenStarted(TForm1& form, const std::string& fileName);

}  // namespace veltrana
