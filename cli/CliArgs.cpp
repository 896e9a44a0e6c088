// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/CliArgs.h"

#include <getopt.h>
#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string_view>

#include "core/Errors.h"
#include "core/MessageText.h"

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

// The long options of a table for getopt_long, each with a value of its own (256 + its row), so
// that an abbreviation two of them share is ambiguous; --help and -h besides.
constexpr int kFirstRow = 256;
constexpr int kHelp = 'h';

struct GetoptTable {
  std::vector<option> Long;
  std::string Short = "-:h";  // in order, non-options returned as 1; ':' for a missing value
};

bool IsLong(const OptionRow& o) { return o.Name[0] == '-' && o.Name[1] == '-'; }

GetoptTable TableFor(std::span<const OptionRow> table) {
  GetoptTable t;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionRow& o = table[i];
    if (IsLong(o)) {
      t.Long.push_back({o.Name + 2, o.Value ? required_argument : no_argument, nullptr,
                        kFirstRow + static_cast<int>(i)});
    } else {
      t.Short += o.Name[1];
      if (o.Value) t.Short += ':';
    }
  }
  t.Long.push_back({"help", no_argument, nullptr, kHelp});
  t.Long.push_back({nullptr, 0, nullptr, 0});
  return t;
}

// The long options whose names start with `typed` ("--cur"), as the help spells them.
std::vector<std::string> Candidates(const GetoptTable& t, const std::string& typed) {
  std::vector<std::string> names;
  const std::string stem = typed.substr(2);
  for (const option& o : t.Long)
    if (o.name && std::string_view(o.name).substr(0, stem.size()) == stem) names.push_back(std::string("--") + o.name);
  return names;
}

// A word that would be taken for an option of the table: one of its short options itself ("-o"),
// or one of its long options or a beginning of one (with or without "=value"). "-h" is not among
// them: "--curve-formula -h" is the formula -H.
bool NamesAnOption(const GetoptTable& t, std::span<const OptionRow> table, const std::string& word) {
  if (word.size() == 2 && word[0] == '-' && word[1] != '-') {
    for (const OptionRow& o : table)
      if (!IsLong(o) && o.Name[1] == word[1]) return true;
    return false;
  }
  if (word.size() <= 2 || word.rfind("--", 0) != 0) return false;
  return !Candidates(t, word.substr(0, word.find('='))).empty();
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

// getopt_long keeps its state in globals; a fresh run starts at optind 0, and prints nothing.
class GetoptRun {
 public:
  explicit GetoptRun(const Args& args) : words_(args) {
    argv_.push_back(program_.data());
    for (std::string& w : words_) argv_.push_back(w.data());
    argv_.push_back(nullptr);
    ::optind = 0;
    ::opterr = 0;
  }
  int Argc() const { return static_cast<int>(argv_.size()) - 1; }
  char** Argv() { return argv_.data(); }
  // The word at argv index i (getopt_long may have moved none, words are returned in order).
  std::string Word(int i) const { return i >= 1 && i < Argc() ? argv_[static_cast<std::size_t>(i)] : std::string(); }

 private:
  std::string program_ = "veltrana-cli";
  Args words_;
  std::vector<char*> argv_;
};
}  // namespace

ParsedArgs ParseArgs(const Args& args, std::span<const OptionRow> table) {
  const GetoptTable t = TableFor(table);
  GetoptRun run(args);
  ParsedArgs parsed;
  std::optional<std::string> firstError;
  const auto fail = [&](const std::string& problem) {
    if (!firstError) firstError = problem;
  };
  bool inCluster = false;  // the last option was a flag in the middle of a word such as -hx
  for (;;) {
    const int before = ::optind == 0 ? 1 : ::optind;
    const bool wasInCluster = inCluster;
    int row = -1;
    const int c = ::getopt_long(run.Argc(), run.Argv(), t.Short.c_str(), t.Long.data(), &row);
    if (c == -1) break;
    inCluster = false;
    if (c == 1) {
      parsed.Positional.push_back(::optarg);
      continue;
    }
    if (c == kHelp) {
      parsed.Help = true;
      inCluster = ::optind == before;
      continue;
    }
    if (c == ':') {
      const bool isLong = ::optopt >= kFirstRow;
      fail("option " + std::string(isLong ? table[static_cast<std::size_t>(::optopt - kFirstRow)].Name
                                          : std::string("-") + static_cast<char>(::optopt)) +
           " needs a value");
      continue;
    }
    if (c == '?') {
      if (::optopt == kHelp) {
        fail("option --help takes no value");
      } else if (::optopt >= kFirstRow) {
        fail("option " + std::string(table[static_cast<std::size_t>(::optopt - kFirstRow)].Name) + " takes no value");
      } else if (::optopt == 0) {
        // An unknown or ambiguous long option; getopt_long has gone past its word.
        const std::string word = run.Word(::optind - 1);
        const std::string name = word.substr(0, word.find('='));
        const auto candidates = Candidates(t, name);
        if (candidates.size() > 1)
          fail("option " + EscapeForMessage(name) + " is ambiguous: " + Joined(candidates));
        else
          fail("unknown option " + EscapeForMessage(name));
      } else {
        // An unknown letter: named with its whole word, which may be a file name that lacks "--".
        const std::string here = run.Word(::optind);
        const std::string word = wasInCluster ? run.Word(before)
                                 : run.Word(::optind - 1) == std::string("-") + static_cast<char>(::optopt)
                                     ? run.Word(::optind - 1)
                                     : here;
        fail("unknown option " + EscapeForMessage(word));
      }
      continue;
    }
    const OptionRow* given = nullptr;
    if (c >= kFirstRow) {
      given = &table[static_cast<std::size_t>(c - kFirstRow)];
    } else {
      for (const OptionRow& o : table)
        if (!IsLong(o) && o.Name[1] == c) given = &o;
    }
    if (!given) continue;  // not reached: getopt_long returns only the table's options
    if (!given->Value) {
      inCluster = ::optind == before;
      parsed.Given.push_back({given, {}});
      continue;
    }
    // A value that is a word of its own is the next word; when that word is an option of the
    // table, the value was left out ("--curve -o a.rlt").
    const bool ownWord = ::optarg == run.Argv()[::optind - 1];
    if (ownWord && NamesAnOption(t, table, ::optarg)) {
      fail("option " + std::string(given->Name) + " needs a value");
      --::optind;  // the option that followed is read as one
      continue;
    }
    parsed.Given.push_back({given, ::optarg});
  }
  for (int i = ::optind; i < run.Argc(); ++i) parsed.Positional.push_back(run.Argv()[i]);
  if (firstError && !parsed.Help) throw UsageError(*firstError);
  return parsed;
}

LeadingOption ParseLeading(const Args& args, std::size_t& next) {
  static const option kLong[] = {{"help", no_argument, nullptr, 'h'},
                                 {"version", no_argument, nullptr, 'V'},
                                 {nullptr, 0, nullptr, 0}};
  GetoptRun run(args);
  // '+': the options end at the subcommand's name.
  const int c = ::getopt_long(run.Argc(), run.Argv(), "+:hV", kLong, nullptr);
  if (c == 'h') return LeadingOption::Help;
  if (c == 'V') return LeadingOption::Version;
  if (c == '?' || c == ':') {
    // One call has read one word, the first.
    const std::string word = run.Word(1);
    const std::string name = word.rfind("--", 0) == 0 ? word.substr(0, word.find('=')) : word;
    if (::optopt == 'h' || ::optopt == 'V') throw UsageError("option " + EscapeForMessage(name) + " takes no value");
    throw UsageError("unknown option " + EscapeForMessage(name));
  }
  next = static_cast<std::size_t>(::optind - 1);
  return LeadingOption::None;
}

Options::Options(const Args& args, std::span<const OptionRow> table) {
  const ParsedArgs parsed = ParseArgs(args, table);
  *this = Options(parsed.Given, parsed.Positional);
}

Options::Options(std::span<const GivenOption> given, std::vector<std::string> positional)
    : positional_(std::move(positional)) {
  for (const GivenOption& g : given) {
    const std::string name = g.Row->Name;
    if (g.Row->Repeatable && g.Row->Value) {
      repeated_[name].push_back(g.Value);
      values_.emplace(name, g.Value);
      continue;
    }
    const bool fresh = g.Row->Value ? values_.emplace(name, g.Value).second : flags_.insert(name).second;
    if (!fresh) throw UsageError("option " + name + " is given more than once");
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

std::vector<std::string> Options::All(const std::string& name) const {
  const auto it = repeated_.find(name);
  return it == repeated_.end() ? std::vector<std::string>() : it->second;
}

std::string Options::Require(const std::string& name) const {
  const auto v = Get(name);
  if (!v) throw UsageError("option " + name + " is required");
  return *v;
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
  if (!IsDecimal(text)) throw UsageError(option + ": " + QuotedForMessage(text) + " is not a number");
  // The C locale's decimal point whatever the environment says (the toolkit sets the locale).
  static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  const Extended value = ::strtold_l(text.c_str(), nullptr, c);
  // Beyond the extended range the number is mistyped, in the words a Real6 beyond its own has.
  if (std::isinf(value)) throw UsageError(option + ": " + QuotedForMessage(text) + ": " + FloatOverflow().what());
  return value;
}

Real6 ParseReal6(const std::string& text, const std::string& option) {
  const Extended value = ParseExtended(text, option);
  try {
    return ExtendedToReal6(value);
  } catch (const FloatOverflow& e) {
    // A number no parameter can hold is a mistyped option, not a failure of the work.
    throw UsageError(option + ": " + QuotedForMessage(text) + ": " + e.what());
  }
}

Real6 ParseTolerance(const std::string& text, const std::string& option) {
  const Real6 value = ParseReal6(text, option);
  if (static_cast<Extended>(value) < 0)
    throw UsageError(option + ": a tolerance is 0 or more, not " + QuotedForMessage(text));
  return value;
}

void RefuseDerivativeStep(const std::string& option, Real6 smallest, const std::string& given) {
  // The box's minimum reads as the 0.0001 typed into it; a unit of a Real6 is a power of two.
  char text[64];
  const bool boxMinimum = smallest == Real6(kSmallestXError);
  const auto end = boxMinimum ? std::to_chars(text, text + sizeof text, kSmallestXError, std::chars_format::fixed).ptr
                              : std::to_chars(text, text + sizeof text, smallest.Value()).ptr;
  throw UsageError(option + ": the step of the central differences is " + std::string(text, end) + " or more" +
                   (boxMinimum ? "" : " on this interval") + ", not " + given);
}

Real6 ParseDerivativeStep(const std::string& text, const std::string& option, Real6 smallest) {
  const Real6 value = ParseReal6(text, option);
  // The box holds the float; "0.0001" typed here is the Real6 nearest 0.0001, just above it.
  if (static_cast<Extended>(value) < static_cast<Extended>(smallest))
    RefuseDerivativeStep(option, smallest, QuotedForMessage(text));
  return value;
}

int ParseIndex(const std::string& text, const std::string& option, int max) {
  const bool digits = !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) {
                        return std::isdigit(static_cast<unsigned char>(c));
                      });
  const long v = digits ? std::stol(text) : -1;
  if (v < 0 || v > max)
    throw UsageError(option + ": expected a whole number from 0 to " + std::to_string(max) + ", not " +
                     QuotedForMessage(text));
  return static_cast<int>(v);
}

SampleRange ParseSampleRange(const std::string& text, const std::string& option) {
  const auto parts = SplitCommas(text);
  if (parts.size() != 3) throw UsageError(option + ": expected MIN,MAX,DEL, not " + QuotedForMessage(text));
  return {ParseReal6(parts[0], option), ParseReal6(parts[1], option), ParseReal6(parts[2], option)};
}

AxisRange ParseAxisRange(const std::string& text, const std::string& option) {
  const SampleRange r = ParseSampleRange(text, option);
  if (static_cast<Extended>(r.Min) > static_cast<Extended>(r.Max))
    throw UsageError(option + ": MIN is above MAX in " + QuotedForMessage(text));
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

Page ParsePage(const std::string& text) {
  if (text == "XY") return Page::XY;
  if (text == "XYZ") return Page::XYZ;
  throw UsageError("--page: expected XY or XYZ, not " + QuotedForMessage(text));
}

}  // namespace veltrana::cli
