#include "cli/CliArgs.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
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
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (valued.count(a)) {
      if (i + 1 >= args.size()) throw UsageError("option " + a + " needs a value");
      values_[a] = args[++i];
    } else if (flags.count(a)) {
      flags_.insert(a);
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

Extended ParseExtended(const std::string& text, const std::string& option) {
  if (text.empty()) throw UsageError(option + ": empty number");
  char* end = nullptr;
  errno = 0;
  const Extended v = std::strtold(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') throw UsageError(option + ": '" + text + "' is not a number");
  return v;
}

Real6 ParseReal6(const std::string& text, const std::string& option) {
  return ExtendedToReal6(ParseExtended(text, option));
}

int ParseIndex(const std::string& text, const std::string& option, int max) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < 0 || v > max)
    throw UsageError(option + ": expected a whole number from 0 to " + std::to_string(max));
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
