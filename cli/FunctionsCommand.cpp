// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli functions: the catalogue, each function with the option that picks it and its text
// in the main window's list.
#include <cstdio>
#include <string>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "functions/FunctionTable.h"
#include "core/MessageText.h"

namespace veltrana::cli {

namespace {

// The list texts keep the trailing blanks of the window's list; a terminal shows them as nothing.
std::string Trimmed(const char* text) {
  std::string s = text;
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

int RunFunctions(const Options& o) {
  if (!o.Positional().empty()) throw UsageError("unexpected argument " + QuotedForMessage(o.Positional().front()));
  for (int i = 0; i < kCurveCount + kSurfaceCount; ++i) {
    const bool curve = i < kCurveCount;
    const std::string option =
        curve ? "--curve " + std::to_string(i) : "--surface " + std::to_string(i - kCurveCount);
    std::printf("%-12s %s\n", option.c_str(), Trimmed(FunctionTable[static_cast<std::size_t>(i)].ListText).c_str());
  }
  return 0;
}

}  // namespace

const Subcommand kFunctions{"functions", "",
                            "Lists the catalogue: the option that picks each function and its text in the list.",
                            {}, RunFunctions};

}  // namespace veltrana::cli
