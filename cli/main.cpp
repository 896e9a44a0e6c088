// SPDX-License-Identifier: GPL-2.0-or-later
// veltrana-cli: the program's sampling, evaluation, analysis and drawing without its window.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <string>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "core/Errors.h"
#include "core/SaveSignals.h"
#include "core/MessageText.h"
#include "functions/FormulaFunctions.h"

namespace {

using veltrana::cli::Subcommand;

constexpr const Subcommand* kSubcommands[] = {
    &veltrana::cli::kSample,  &veltrana::cli::kEval,      &veltrana::cli::kDump,
    &veltrana::cli::kAnalyze, &veltrana::cli::kFit,       &veltrana::cli::kFunctions,
#ifdef VELTRANA_CLI_RENDER
    // These need the toolkit, so they are only in the full build.
    &veltrana::cli::kRender,  &veltrana::cli::kPicture,
#endif
};

// "veltrana-cli NAME ARGUMENTS" after `lead`, folded at blanks outside brackets to stay within 100
// columns; the folded lines line up under the arguments.
std::string Usage(const std::string& lead, const Subcommand& s) {
  constexpr std::size_t kWidth = 100;
  std::string text = lead + "veltrana-cli " + s.Name;
  const std::string indent(text.size() + 1, ' ');
  std::size_t lineStart = 0;
  std::string word;
  int depth = 0;
  for (const char* c = s.Synopsis;; ++c) {
    if (*c == '[' || *c == '(') ++depth;
    if (*c == ']' || *c == ')') --depth;
    if ((*c != ' ' || depth > 0) && *c != '\0') {
      word += *c;
      continue;
    }
    if (!word.empty()) {
      if (text.size() - lineStart + 1 + word.size() > kWidth) {
        text += "\n";
        lineStart = text.size();
        text += indent;
      } else {
        text += " ";
      }
      text += word;
      word.clear();
    }
    if (*c == '\0') break;
  }
  return text + "\n";
}

constexpr const char* kTry = "Try 'veltrana-cli --help'\n";

// Text folded at blanks into lines of at most `width` columns.
std::string Folded(const std::string& text, std::size_t width) {
  std::string folded;
  std::size_t lineStart = 0, start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    if (folded.size() > lineStart && folded.size() - lineStart + 1 + word.size() > width) {
      folded += '\n';
      lineStart = folded.size();
    } else if (folded.size() > lineStart) {
      folded += ' ';
    }
    folded += word;
    start = end + 1;
  }
  return folded + "\n";
}

void PrintUsage() {
  std::fputs("usage:\n", stdout);
  for (const Subcommand* s : kSubcommands) std::fputs(Usage("  ", *s).c_str(), stdout);
  std::fputs("  veltrana-cli SUBCOMMAND --help\n"
             "  veltrana-cli --version\n"
             "N counts from 0 in the curve list (0..16) or the surface list (0..7); 'veltrana-cli functions'\n"
             "lists them. Options take their value as --opt VALUE or --opt=VALUE (-o FILE or -oFILE), may be\n"
             "shortened while no other option starts the same, and end at --; FILE - is standard input\n"
             "and -o - standard output. Errors exit 1, usage errors 2.\n",
             stdout);
  // The functions are those of the formula language's one table, so the list cannot fall behind it.
  std::fputs(Folded("A typed formula (TEXT) is made of numbers, X (and Y for a surface), the coefficients A..J, pi, "
                    "e (a capital E is the coefficient), + - * / ^, brackets and " +
                        veltrana::FormulaFunctionList() +
                        ", letters in either case: 'A*sin(B*X+C)'. A logarithm or square root out of its domain, an "
                        "arc sine or arc cosine outside -1..1 and a negative number to a power that is not whole "
                        "make the whole formula 0 (max(ln(X),A) is 0 at X=-1, not A). A division by zero (also "
                        "X^-n whose product falls to 0) and an overflow at any step are errors.",
                    100)
                 .c_str(),
             stdout);
}

void PrintSubcommandHelp(const Subcommand& s) {
  std::printf("%s%s\n", Usage("usage: ", s).c_str(), s.Purpose);
  if (!s.Table.empty()) std::fputs("\n", stdout);
  for (const veltrana::cli::OptionRow& o : s.Table) {
    const std::string left = std::string(o.Name) + (o.Value ? std::string(" ") + o.Value : "");
    std::printf("  %-22s %s\n", left.c_str(), o.Help);
  }
}

// Every message is shown escaped: what it quotes from the command line or a file stays one line.
int UsageError(const std::string& problem) {
  std::fprintf(stderr, "veltrana-cli: %s\n%s", veltrana::EscapeForMessage(problem).c_str(), kTry);
  return 2;
}

// Output that could not be written is a failure like any other, in the same words ("Disk full" for a
// full disk) as when a file cannot be written.
void CheckStandardOutput() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    veltrana::cli::ThrowFileFault("standard output", errno != 0 ? errno : EIO);
}

// Runs what prints to standard output; a failure is the one line on stderr.
template <typename Work>
int Run(Work&& work) {
  try {
    const int code = work();
    CheckStandardOutput();
    return code;
  } catch (const veltrana::cli::UsageError& e) {
    return UsageError(e.what());
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "veltrana-cli: %s\n", veltrana::EscapeForMessage(e.what()).c_str());
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  veltrana::EndSavesOnSignals();
  const veltrana::cli::Args words(argv + 1, argv + argc);
  std::size_t next = 0;
  veltrana::cli::LeadingOption leading = veltrana::cli::LeadingOption::None;
  try {
    leading = veltrana::cli::ParseLeading(words, next);
  } catch (const veltrana::cli::UsageError& e) {
    return UsageError(e.what());
  }
  if (leading == veltrana::cli::LeadingOption::Help) return Run([] { PrintUsage(); return 0; });
  if (leading == veltrana::cli::LeadingOption::Version)
    return Run([] { std::printf("veltrana-cli %s\n", VELTRANA_VERSION); return 0; });
  if (next >= words.size()) return UsageError("no subcommand");
  const std::string& name = words[next];
  for (const Subcommand* s : kSubcommands) {
    if (name != s->Name) continue;
    const veltrana::cli::Args args(words.begin() + static_cast<std::ptrdiff_t>(next) + 1, words.end());
    return Run([s, &args] {
      const veltrana::cli::ParsedArgs parsed = veltrana::cli::ParseArgs(args, s->Table);
      if (parsed.Help) {
        PrintSubcommandHelp(*s);
        return 0;
      }
      if (s->RunArguments) return s->RunArguments(args);
      return s->Run(veltrana::cli::Options(parsed.Given, parsed.Positional));
    });
  }
  return UsageError("unknown subcommand " + veltrana::QuotedForMessage(name));
}
