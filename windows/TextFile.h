// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading and writing the editor's text files line by line, through the program's one way to open
// a file to read (core/ReadFile.h) and its one save routine (core/SaveFile.h). Failures throw the
// InOutError of core/Errors.h that matches the operating system's error.
#include <QString>
#include <QStringList>
#include <functional>

#include "windows/TextCodec.h"

namespace veltrana {

// Reads the lines of a file (without their ends; a line ends at CR LF or at a lone LF) and hands
// them to `append`, also when reading fails part way, before the error is thrown. A file larger
// than kMaxWholeFileBytes is refused before anything is read.
// Returns the encoding the file was read in.
TextEncoding ReadTextLines(const QString& path, const std::function<void(const QStringList&)>& append);

// Writes every line followed by CR LF with SaveWholeFile: on failure the old file is left as it
// was, unless the file is one that is written in place.
void WriteTextLines(const QString& path, const QStringList& lines, TextEncoding encoding);

// Splits decoded text into lines as ReadTextLines does.
QStringList SplitLines(const QString& text);

}  // namespace veltrana
