// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A sample file as comma-separated text, the values as the plot routines read them: for one
// variable a header "x,y" (or "x,y0,y1,..." for several curves) and one line per abscissa; for two
// variables "x,y,z" and one line per sample, row by row. Each number is printed with the
// shortest digits that read back as the same double.
#include <cstddef>
#include <functional>
#include <string>

#include "core/NumberTypes.h"
#include "core/WorkProgress.h"

namespace veltrana {

// Receives the text in pieces of up to 64 KiB, in order.
using CsvSink = std::function<void(const char* data, std::size_t size)>;

// Reads the sample file as a file of the page's kind; read errors propagate after the lines
// before them have been handed on. Progress, when given, is told the records read of the file's
// records before the first piece, after each, and all of them at the end; a cancel hands on nothing more and throws
// WorkCancelled.
void WriteSamplesCsv(const std::string& fileName, Page page, const CsvSink& sink, WorkProgress* progress = nullptr);

}  // namespace veltrana
