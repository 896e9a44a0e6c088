// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Option parsing shared by the subcommands, as GNU tools parse: glibc's getopt_long over a table of
// options per subcommand. Long options may be abbreviated while the abbreviation names one option
// alone ("--co" for "--coef"), take their value as "--name value" or "--name=value", short ones as
// "-o FILE" or "-oFILE"; "--" ends the options. Words are read in the order given and never
// permuted, so that sample's per-curve options keep their curve. Numbers are read as C-locale
// decimals and stored as Real6, exactly as the defaults are. Every argument is kept as the bytes it
// was given, so file names reach the system unchanged.
//
// Adding an option is one row of the subcommand's OptionRow table: its name (--name or -c),
// the name of its value in the help (null for a flag) and its line of help. The parser, the help,
// the abbreviations and the error messages follow from the row; the subcommand reads the value with
// Options::Get or Options::Has under the row's name. The bash completion and both manual pages list
// the options too (packaging/), and tests/packaging checks that they list every one.
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "cli/Commands.h"
#include "engine/Parameters.h"

namespace veltrana::cli {

// One option of a subcommand's table.
struct OptionRow {
  const char* Name;   // "--curve", "-o"
  const char* Value;  // the value's name in the help ("N"); null for a flag
  const char* Help;   // what it does, one line of SUBCOMMAND --help
  bool Repeatable = false;  // may be given more than once; Options::All gives every value
};

// One option as it was given, in the order of the command line.
struct GivenOption {
  const OptionRow* Row;
  std::string Value;  // empty for a flag
};

// A subcommand's words read against its table.
struct ParsedArgs {
  std::vector<GivenOption> Given;
  std::vector<std::string> Positional;  // the other words, and every word after "--"
  bool Help = false;                    // -h or --help before any "--"
};

// Reads the words against the table, --help and -h besides. An unknown or ambiguous option, a flag
// given a value and a valued option without one are usage errors (the first of them is thrown,
// unless help was asked for anywhere). A valued option whose value would be the next word, when
// that word is itself an option of the table ("--curve -o a.rlt"), lacks its value. A word that
// only looks like a number ("--x -1") is a value like any other.
ParsedArgs ParseArgs(const Args& args, std::span<const OptionRow> table);

// What the program itself takes before the subcommand: -h/--help and -V/--version, the first of
// them deciding; `next` is set to the index of the subcommand's name in `args`.
enum class LeadingOption { None, Help, Version };
LeadingOption ParseLeading(const Args& args, std::size_t& next);

// The given options by name, each at most once.
class Options {
 public:
  Options(const Args& args, std::span<const OptionRow> table);
  // Options given once each, but for repeatable ones; a repeated one is a usage error.
  Options(std::span<const GivenOption> given, std::vector<std::string> positional);

  bool Has(const std::string& name) const;
  std::optional<std::string> Get(const std::string& name) const;
  std::string Require(const std::string& name) const;  // UsageError when missing
  // Every value of a repeatable option, in the order given (Get gives the first).
  std::vector<std::string> All(const std::string& name) const;
  const std::vector<std::string>& Positional() const { return positional_; }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::map<std::string, std::vector<std::string>> repeated_;
  std::vector<std::string> positional_;
};

// Only a decimal: an optional sign, digits with an optional point, an optional exponent. Anything
// else (hexadecimal, nan, inf, blanks) is a UsageError naming the option and the text.
bool IsDecimal(const std::string& text);
// A number beyond the extended range is a UsageError too, ending in "Floating point overflow".
Extended ParseExtended(const std::string& text, const std::string& option);
// ParseExtended stored with ExtendedToReal6; a value a Real6 cannot hold is a UsageError naming the
// option and the text, ending in the run time's "Floating point overflow".
Real6 ParseReal6(const std::string& text, const std::string& option);
// A tolerance: a number of 0 or more.
Real6 ParseTolerance(const std::string& text, const std::string& option);
// The step of central differences, taken from the X-Error: a number of at least `smallest`
// (kSmallestXError, the minimum of the window's box, unless told otherwise); a UsageError naming
// that value otherwise.
Real6 ParseDerivativeStep(const std::string& text, const std::string& option, Real6 smallest = Real6(kSmallestXError));
// The UsageError of a step below `smallest`, quoting what was given (`given`, already quoted).
[[noreturn]] void RefuseDerivativeStep(const std::string& option, Real6 smallest, const std::string& given);
// A whole number of digits alone, no larger than max; UsageError naming the option and the text.
int ParseIndex(const std::string& text, const std::string& option, int max);
// "MIN,MAX,DEL".
SampleRange ParseSampleRange(const std::string& text, const std::string& option);
// "MIN,MAX,DEL" of an axis: MIN no larger than MAX.
AxisRange ParseAxisRange(const std::string& text, const std::string& option);
// One to ten comma-separated values from A on; the missing ones are 0.
Coefficients ParseCoefficients(const std::string& text);
// "XY" or "XYZ".
Page ParsePage(const std::string& text);

}  // namespace veltrana::cli
