// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The subcommands of veltrana-cli. Each is one entry: its name, its usage, its table of options
// and the routine that runs it. A routine returns the exit code; a usage error throws UsageError
// (exit 2), any other failure an exception whose message ends the one line on stderr (exit 1).
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace veltrana::cli {

using Args = std::vector<std::string>;

class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};

struct OptionRow;
class Options;

struct Subcommand {
  const char* Name;
  const char* Synopsis;  // the arguments after the name, as the usage shows them
  const char* Purpose;   // one sentence for SUBCOMMAND --help
  std::span<const OptionRow> Table;
  int (*Run)(const Options& options);
  // Instead of Run, for a subcommand that reads its arguments itself (sample, whose curves each
  // repeat their options); Run is then null.
  int (*RunArguments)(const Args& args) = nullptr;
};

extern const Subcommand kSample;     // sample (--curve N | --surface N) ... -o FILE
extern const Subcommand kEval;       // eval (--curve N | --surface N) ... --x X [--y Y]
extern const Subcommand kDump;       // dump FILE --page XY|XYZ [-o CSV]
extern const Subcommand kAnalyze;    // analyze zero|extremum|gold-section|inflection --curve N ...
extern const Subcommand kFunctions;  // functions
extern const Subcommand kFit;        // fit DATA (--curve N | --curve-formula TEXT) ... [--bound NAME=LOW:HIGH]...
extern const Subcommand kRender;     // render FILE --page XY|XYZ ... -o OUT (full build only)
extern const Subcommand kPicture;    // picture FILE -o OUT.bmp|OUT.png (full build only)

}  // namespace veltrana::cli
