// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Option parsing shared by the subcommands. Each subcommand declares its options in a table; the
// parser takes "--name value", "--name=value" and bare flags, and numbers are read as C-locale
// decimals and stored as Real6, exactly as the defaults are. Every argument is kept as the bytes it
// was given, so file names reach the system unchanged.
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "cli/Commands.h"

namespace veltrana::cli {

// One option of a subcommand's table.
struct OptionSpec {
  const char* Name;   // "--curve", "-o"
  const char* Value;  // the value's name in the help ("N"); null for a flag
  const char* Help;   // what it does, one line of SUBCOMMAND --help
};

class Options {
 public:
  // Options of the table, with their values; anything else that starts with a dash (but not a
  // number such as -1 or -.5, nor "-" alone) is a usage error, and so is an option given twice or a
  // flag given a value; a valued option followed by another option of the table lacks its value.
  // Other words are positional, and so is every word after "--".
  Options(const Args& args, std::span<const OptionSpec> table);

  bool Has(const std::string& name) const;
  std::optional<std::string> Get(const std::string& name) const;
  std::string Require(const std::string& name) const;  // UsageError when missing
  const std::vector<std::string>& Positional() const { return positional_; }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> positional_;
};

// True when --help or -h comes before any "--".
bool AsksForHelp(const Args& args);

// Only a decimal: an optional sign, digits with an optional point, an optional exponent. Anything
// else (hexadecimal, nan, inf, blanks) is a UsageError naming the option and the text.
bool IsDecimal(const std::string& text);
Extended ParseExtended(const std::string& text, const std::string& option);
// ParseExtended stored with ExtendedToReal6; a value a Real6 cannot hold is a UsageError naming the
// option and the text, ending in the run time's "Floating point overflow".
Real6 ParseReal6(const std::string& text, const std::string& option);
// A tolerance: a number of 0 or more.
Real6 ParseTolerance(const std::string& text, const std::string& option);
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
