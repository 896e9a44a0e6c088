// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliArgs.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <sstream>

#include "core/Errors.h"

namespace veltrana::cli {

namespace {
// "" is one empty part, so that an empty list is refused as an empty number is.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) parts.push_back(part);
  // getline yields nothing after a final comma or for empty text, so the missing empty part is
  // added here. "1,2," becomes "1", "2" and "", and the number parser then refuses the last one
  // instead of two values passing unnoticed.
  if (text.empty() || text.back() == ',') parts.emplace_back();
  return parts;
}

// Expects a word already known to start with a dash and looks only at the character after it.
// "-1", "-.5" and even "-1abc" therefore count as positional words; whether the rest is a number
// is not decided here.
bool LooksLikeNumber(const std::string& a) {
  return a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.');
}

// Names must match exactly, with no abbreviations. The pointer returned points into the caller's
// table; null means no such option.
const OptionSpec* Find(std::span<const OptionSpec> table, const std::string& name) {
  for (const OptionSpec& o : table)
    if (name == o.Name) return &o;
  return nullptr;
}
}  // namespace

// One pass from left to right. The index moves an extra step when an option takes the next word as
// its value, so that word is never examined as an option itself.
Options::Options(const Args& args, std::span<const OptionSpec> table) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-' || LooksLikeNumber(a)) {
      positional_.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnded = true;  // what follows are names, even those that start with a dash
      continue;
    }
    // "--name=value" is "--name value".
    const std::size_t equals = a.rfind("--", 0) == 0 ? a.find('=') : std::string::npos;
    // With no equals sign the npos length keeps the whole word. Only names with two dashes are
    // split, so "-o=a.rlt" is looked up whole and does not match "-o".
    const std::string name = a.substr(0, equals);
    const OptionSpec* option = Find(table, name);
    if (!option) throw UsageError("unknown option " + name);
    if (!option->Value) {
      if (equals != std::string::npos) throw UsageError("option " + name + " takes no value");
      if (!flags_.insert(name).second) throw UsageError("option " + name + " is given more than once");
      continue;
    }
    std::string value;
    if (equals != std::string::npos) {
      value = a.substr(equals + 1);
    } else {
      // "--curve -o a.rlt" lost the value: the next word is an option of the same table.
      if (i + 1 >= args.size() || Find(table, args[i + 1].substr(0, args[i + 1].find('='))))
        throw UsageError("option " + name + " needs a value");
      // The value is taken as it stands, dash or not, so "--min -5" works, and so does a value
      // "--" when the table has no option of that name.
      value = args[++i];
    }
    if (!values_.emplace(name, value).second) throw UsageError("option " + name + " is given more than once");
  }
}

bool Options::Has(const std::string& name) const { return flags_.count(name) || values_.count(name); }

// Only valued options are found here. A flag that was given still yields nullopt, so flags have to
// be asked for with Has.
std::optional<std::string> Options::Get(const std::string& name) const {
  const auto it = values_.find(name);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Options::Require(const std::string& name) const {
  const auto v = Get(name);
  if (!v) throw UsageError("option " + name + " is required");
  return *v;
}

// Looks at the raw words without a table, so help can be asked for on a line that would not parse.
// A "--help" standing where an option's value belongs counts as well.
bool AsksForHelp(const Args& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--help" || a == "-h") return true;
  }
  return false;
}

bool IsDecimal(const std::string& text) {
  std::size_t i = 0;
  // Moves the shared position past a run of digits and returns how many there were, so the callers
  // can tell an empty run from a real one.
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the point are counted together: "5." and ".5" pass, while "." and "+"
  // have none and fail.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over, such as the "x" in "1.5x", makes the text no number.
  return i == text.size();
}

Extended ParseExtended(const std::string& text, const std::string& option) {
  // Checked before converting because strtold would accept leading blanks, hexadecimal and nan,
  // and would stop quietly at trailing text. That is why no end pointer is needed below.
  if (!IsDecimal(text)) throw UsageError(option + ": '" + text + "' is not a number");
  // The C locale's decimal point whatever the environment says (the toolkit sets the locale).
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return ::strtold_l(text.c_str(), nullptr, c);
}

Real6 ParseReal6(const std::string& text, const std::string& option) {
  const Extended value = ParseExtended(text, option);
  try {
    return ExtendedToReal6(value);
  } catch (const FloatOverflow& e) {
    // A number no parameter can hold is a mistyped option, not a failure of the work.
    throw UsageError(option + ": '" + text + "': " + e.what());
  }
}

// The sign is tested on the stored value, so "-0" passes as zero.
Real6 ParseTolerance(const std::string& text, const std::string& option) {
  const Real6 value = ParseReal6(text, option);
  if (static_cast<Extended>(value) < 0)
    throw UsageError(option + ": a tolerance is 0 or more, not '" + text + "'");
  return value;
}

int ParseIndex(const std::string& text, const std::string& option, int max) {
  // Nine digits at most keep stol from overflowing and the result within an int, since 999999999
  // is below 2147483647. Leading zeros are allowed within that length: "007" is 7. Anything else
  // becomes -1 and fails the range check below.
  const bool digits = !text.empty() && text.size() <= 9 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  const long v = digits ? std::stol(text) : -1;
  if (v < 0 || v > max)
    throw UsageError(option + ": expected a whole number from 0 to " + std::to_string(max) + ", not '" + text + "'");
  return static_cast<int>(v);
}

// An empty part still counts: "0,,1" has three parts and is refused when the middle one is read as
// a number. The order of MIN and MAX is not examined here; ParseAxisRange adds that.
SampleRange ParseSampleRange(const std::string& text, const std::string& option) {
  const auto parts = SplitCommas(text);
  if (parts.size() != 3) throw UsageError(option + ": expected MIN,MAX,DEL, not '" + text + "'");
  return {ParseReal6(parts[0], option), ParseReal6(parts[1], option), ParseReal6(parts[2], option)};
}

AxisRange ParseAxisRange(const std::string& text, const std::string& option) {
  const SampleRange r = ParseSampleRange(text, option);
  if (static_cast<Extended>(r.Min) > static_cast<Extended>(r.Max))
    throw UsageError(option + ": MIN is above MAX in '" + text + "'");
  return {r.Min, r.Max, r.Del};
}

Coefficients ParseCoefficients(const std::string& text) {
  const auto parts = SplitCommas(text);
  // The count has to be checked before the loop, which uses the part number directly as an index
  // into the coefficients.
  if (parts.size() > 10) throw UsageError("--coef: at most ten coefficients");
  // Zero-initialised, so "1,2" sets A and B and leaves the others 0.
  Coefficients c{};
  for (std::size_t i = 0; i < parts.size(); ++i) c[i] = ParseReal6(parts[i], "--coef");
  return c;
}

// The match is exact, so lower-case "xy" is refused.
Page ParsePage(const std::string& text) {
  if (text == "XY") return Page::XY;
  if (text == "XYZ") return Page::XYZ;
  throw UsageError("--page: expected XY or XYZ, not '" + text + "'");
}

}  // namespace veltrana::cli
