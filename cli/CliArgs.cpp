// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliArgs.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <sstream>

namespace veltrana::cli {

namespace {
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) parts.push_back(part);
  if (!text.empty() && text.back() == ',') parts.emplace_back();
  return parts;
}
}  // namespace

Options::Options(const Args& args, const std::set<std::string>& valued, const std::set<std::string>& flags) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded) {
      positional_.push_back(a);
    } else if (a == "--") {
      optionsEnded = true;  // what follows are names, even those that start with a dash
    } else if (valued.count(a)) {
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
      if (!values_.emplace(a, args[++i]).second) throw UsageError("option " + a + " is given more than once");
    } else if (flags.count(a)) {
      if (!flags_.insert(a).second) throw UsageError("option " + a + " is given more than once");
    } else if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.'))) {
      throw UsageError("unknown option " + a);
    } else {
      positional_.push_back(a);
    }
  }
}

bool Options::Has(const std::string& name) const { return flags_.count(name) || values_.count(name); }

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

bool IsDecimal(const std::string& text) {
  std::size_t i = 0;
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
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == text.size();
}

Extended ParseExtended(const std::string& text, const std::string& option) {
  if (!IsDecimal(text)) throw UsageError(option + ": '" + text + "' is not a number");
  // The C locale's decimal point whatever the environment says (the toolkit sets the locale).
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return ::strtold_l(text.c_str(), nullptr, c);
}

Real6 ParseReal6(const std::string& text, const std::string& option) {
  return ExtendedToReal6(ParseExtended(text, option));
}

int ParseIndex(const std::string& text, const std::string& option, int max) {
  const bool digits = !text.empty() && text.size() <= 9 &&
                      std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  const long v = digits ? std::stol(text) : -1;
  if (v < 0 || v > max)
    throw UsageError(option + ": expected a whole number from 0 to " + std::to_string(max) + ", not '" + text + "'");
  return static_cast<int>(v);
}

SampleRange ParseSampleRange(const std::string& text, const std::string& option) {
  const auto parts = SplitCommas(text);
  if (parts.size() != 3) throw UsageError(option + ": expected MIN,MAX,DEL");
  return {ParseReal6(parts[0], option), ParseReal6(parts[1], option), ParseReal6(parts[2], option)};
}

AxisRange ParseAxisRange(const std::string& text, const std::string& option) {
  const SampleRange r = ParseSampleRange(text, option);
  return {r.Min, r.Max, r.Del};
}

Coefficients ParseCoefficients(const std::string& text) {
  const auto parts = SplitCommas(text);
  if (parts.size() > 10) throw UsageError("--coef: at most ten coefficients");
  Coefficients c{};
  for (std::size_t i = 0; i < parts.size(); ++i) c[i] = ParseReal6(parts[i], "--coef");
  return c;
}

Page ParsePage(const std::string& text) {
  if (text == "XY") return Page::XY;
  if (text == "XYZ") return Page::XYZ;
  throw UsageError("--page: expected XY or XYZ");
}

}  // namespace veltrana::cli
