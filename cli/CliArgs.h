#pragma once
// Option parsing shared by the subcommands: "--name value" pairs and bare flags, numbers read as
// C-locale decimals with strtold and stored as Real6, exactly as the defaults are.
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
  // "--" (or "-o") is a usage error; other words are positional.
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

// A whole-text C-locale decimal (strtold); UsageError naming the option when it is not one.
Extended ParseExtended(const std::string& text, const std::string& option);
// ParseExtended stored with ExtendedToReal6 (may throw FloatOverflow).
Real6 ParseReal6(const std::string& text, const std::string& option);
// A non-negative whole number no larger than max.
int ParseIndex(const std::string& text, const std::string& option, int max);
// "MIN,MAX,DEL".
SampleRange ParseSampleRange(const std::string& text, const std::string& option);
AxisRange ParseAxisRange(const std::string& text, const std::string& option);
// Up to ten comma-separated values from A on; the missing ones are 0.
Coefficients ParseCoefficients(const std::string& text);
// "XY" or "XYZ".
Page ParsePage(const std::string& text);

}  // namespace veltrana::cli
