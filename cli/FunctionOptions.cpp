// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/FunctionOptions.h"

#include "functions/ListFunctions.h"

namespace veltrana::cli {

namespace {
// Finds out which function the user asked for and stores it in the parameters. ChooseFunction
// turns parsed options into a FunctionChoice, and ApplyChoice copies that to the curve or the
// surface side according to its page. CurvePieces works a step earlier, on raw words, cutting a
// line with several curves into pieces that can each be parsed alone. Formula errors are turned
// into UsageError here, with the option's name in front.
std::shared_ptr<const Formula> FormulaOption(const std::string& text, const std::string& option,
                                             FormulaVariables variables) {
  try {
    return CompileFormula(text, variables);
  } catch (const FormulaError& e) {
    throw UsageError(option + ": " + e.what());
  }
}

std::string NameOf(const std::string& a) { return a.rfind("--", 0) == 0 ? a.substr(0, a.find('=')) : a; }

bool StartsCurve(const std::string& a) {
  const std::string name = NameOf(a);
  return name == "--curve" || name == "--curve-formula";
}

// A valued option of the table written without its value after it: the next word is that value.
bool TakesNextWord(const std::string& a, std::span<const OptionSpec> table) {
  // "--coef=1,2" already carries its value, so the word after it must not be swallowed.
  if (a.find('=') != std::string::npos) return false;
  for (const OptionSpec& o : table)
    if (a == o.Name) return o.Value != nullptr;
  return false;
}
}  // namespace

FunctionChoice ChooseFunction(const Options& o, bool surfaces) {
  const char* names[] = {"--curve", "--curve-formula", "--surface", "--surface-formula"};
  int given = 0;
  // Without surfaces only the first two names are counted, so the order of the array matters:
  // curve options come first.
  for (int i = 0; i < (surfaces ? 4 : 2); ++i) given += o.Has(names[i]) ? 1 : 0;
  if (given != 1)
    throw UsageError(surfaces ? "give one of --curve N, --curve-formula TEXT, --surface N and --surface-formula TEXT"
                              : "give one of --curve N and --curve-formula TEXT");
  FunctionChoice f;
  if (const auto curve = o.Get("--curve")) {
    // The upper bound is the last list position, so the formula's own index cannot be chosen by
    // number unless it lies within the list.
    f.index = static_cast<std::uint8_t>(ParseIndex(*curve, "--curve", kCurveCount - 1));
  } else if (const auto text = o.Get("--curve-formula")) {
    f.index = kCurveFormulaIndex;
    f.formula = FormulaOption(*text, "--curve-formula", FormulaVariables::X);
  } else if (const auto surface = o.Get("--surface")) {
    f.page = Page::XYZ;
    f.index = static_cast<std::uint8_t>(ParseIndex(*surface, "--surface", kSurfaceCount - 1));
  } else {
    // Exactly one option was given and the other three are ruled out, so --surface-formula has a
    // value and the dereference below holds.
    f.page = Page::XYZ;
    f.index = kSurfaceFormulaIndex;
    f.formula = FormulaOption(*o.Get("--surface-formula"), "--surface-formula", FormulaVariables::XY);
  }
  return f;
}

void ApplyChoice(WorkingParameters& p, const FunctionChoice& f) {
  if (f.page == Page::XY) {
    p.CurveIndex = f.index;
    // A choice by list position leaves any formula already in the parameters in place; only the
    // index changes.
    if (f.formula) p.CurveFormula = f.formula;
  } else {
    p.SurfaceIndex = f.index;
    if (f.formula) p.SurfaceFormula = f.formula;
  }
}

// For example, "-o a.rlt --curve 1 --curve 3" becomes "-o a.rlt --curve 1" and "--curve 3".
std::vector<Args> CurvePieces(const Args& args, std::span<const OptionSpec> table) {
  // Starting with one piece keeps back() valid throughout and makes empty arguments give one empty
  // piece.
  std::vector<Args> pieces(1);
  bool seenCurve = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      // The "--" is copied along with what follows, so the parser of the last piece still sees
      // where the options end.
      pieces.back().insert(pieces.back().end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (StartsCurve(a)) {
      if (seenCurve) pieces.emplace_back();
      seenCurve = true;
    }
    pieces.back().push_back(a);
    // The value is copied without being tested as a curve start. In "--coef --curve 1" the words
    // stay together, and the option parser can then report that --coef lacks its value.
    if (TakesNextWord(a, table) && i + 1 < args.size()) pieces.back().push_back(args[++i]);
  }
  return pieces;
}

}  // namespace veltrana::cli
