// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Option parsing shared by the subcommands: "--name value" pairs and bare flags, numbers read as
// C-locale decimals and stored as Real6, exactly as the defaults are. Every argument is kept as
// the bytes it was given, so file names reach the system unchanged.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/NumberTypes.h"
#include "cli/Commands.h"

namespace veltrana::cli {

class Options {
 public:
  // valued: options that take a value; flags: options without one. Anything else that starts with
  // a dash (but not a number such as -1 or -.5) is a usage error, and so is an option given twice;
  // other words are positional, and so is every word after "--".
  Options(const Args& args, const std::set<std::string>& valued, const std::set<std::string>& flags);

  bool Has(const std::string& name) const;
  std::optional<std::string> Get(const std::string& name) const;
  std::string Require(const std::string& name) const;  // UsageError when missing
  const std::vector<std::string>& Positional() const { return positional_; }

 private:
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
  std::vector<std::string> positional_;
};

// Only a decimal: an optional sign, digits with an optional point, an optional exponent. Anything
// else (hexadecimal, nan, inf, blanks) is a UsageError naming the option and the text.
bool IsDecimal(const std::string& text);
Extended ParseExtended(const std::string& text, const std::string& option);
// ParseExtended stored with ExtendedToReal6 (may throw FloatOverflow).
Real6 ParseReal6(const std::string& text, const std::string& option);
// A whole number of digits alone, no larger than max; UsageError naming the option and the text.
int ParseIndex(const std::string& text, const std::string& option, int max);
// "MIN,MAX,DEL".
SampleRange ParseSampleRange(const std::string& text, const std::string& option);
AxisRange ParseAxisRange(const std::string& text, const std::string& option);
// Up to ten comma-separated values from A on; the missing ones are 0.
Coefficients ParseCoefficients(const std::string& text);
// "XY" or "XYZ".
Page ParsePage(const std::string& text);

}  // namespace veltrana::cli
