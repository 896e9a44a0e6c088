// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The subcommands of veltrana-cli. Each takes the arguments after its name and returns the exit
// code; a usage error throws UsageError (exit 2), any other failure an exception whose message is
// printed alone on stderr (exit 1).
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrana::cli {

using Args = std::vector<std::string>;

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

int RunSample(const Args& args);   // sample (--curve N | --surface N) [--coef ..] [--sample-x ..] [--sample-y ..] -o FILE
int RunEval(const Args& args);     // eval (--curve N | --surface N) [--coef ..] --x X [--y Y]
int RunDump(const Args& args);     // dump FILE --page XY|XYZ
int RunAnalyze(const Args& args);  // analyze zero|extremum|gold-section|inflection --curve N ...
int RunRender(const Args& args);   // render FILE --page XY|XYZ ... -o OUT (full build only)
int RunPicture(const Args& args);  // picture FILE -o OUT.bmp|OUT.png (full build only)

}  // namespace veltrana::cli
