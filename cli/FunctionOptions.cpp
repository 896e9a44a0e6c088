// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/FunctionOptions.h"

#include "functions/ListFunctions.h"

namespace veltrana::cli {

namespace {
// Turns the function options into a FunctionChoice, writes that choice into the working
// parameters, and cuts a command line with several curves into one argument list per curve.
// ChooseFunction validates and compiles, and ApplyChoice then stores the result by page.
// CurvePieces works earlier, on raw arguments, and rebuilds each option as words that can be
// parsed again. A formula that does not compile becomes a UsageError led by its option's name.
std::shared_ptr<const Formula> FormulaOption(const std::string& text, const std::string& option,
                                             FormulaVariables variables) {
  try {
    return CompileFormula(text, variables);
  } catch (const FormulaError& e) {
    throw UsageError(option + ": " + e.what());
  }
}

// Compares the table row's name, not the word typed, so shortened spellings count too.
bool StartsCurve(const GivenOption& g) {
  const std::string name = g.Row->Name;
  return name == "--curve" || name == "--curve-formula";
}

// The option in words that read back as the same option and value, whatever the value holds.
void AppendWords(Args& words, const GivenOption& g) {
  const std::string name = g.Row->Name;
  if (!g.Row->Value) {
    words.push_back(name);
  } else if (name.rfind("--", 0) == 0) {
    // Joined by "=", a value that is empty or begins with "-" stays with its option.
    words.push_back(name + "=" + g.Value);
  } else if (g.Value.empty()) {
    // Glued together, "-o" and an empty value would be just "-o" and the value would be lost, so
    // it becomes a word of its own.
    words.push_back(name);
    words.push_back(g.Value);
  } else {
    words.push_back(name + g.Value);  // "-oFILE"
  }
}
}  // namespace

FunctionChoice ChooseFunction(const Options& o, bool surfaces) {
  const char* names[] = {"--curve", "--curve-formula", "--surface", "--surface-formula"};
  int given = 0;
  // Without surfaces only the first two names are counted, so the surface branches below cannot be
  // reached.
  for (int i = 0; i < (surfaces ? 4 : 2); ++i) given += o.Has(names[i]) ? 1 : 0;
  if (given != 1)
    throw UsageError(surfaces ? "give one of --curve N, --curve-formula TEXT, --surface N and --surface-formula TEXT"
                              : "give one of --curve N and --curve-formula TEXT");
  FunctionChoice f;
  if (const auto curve = o.Get("--curve")) {
    f.index = static_cast<std::uint8_t>(ParseIndex(*curve, "--curve", kCurveCount - 1));
  } else if (const auto text = o.Get("--curve-formula")) {
    f.index = kCurveFormulaIndex;
    f.formula = FormulaOption(*text, "--curve-formula", FormulaVariables::X);
  } else if (const auto surface = o.Get("--surface")) {
    f.page = Page::XYZ;
    f.index = static_cast<std::uint8_t>(ParseIndex(*surface, "--surface", kSurfaceCount - 1));
  } else {
    // Exactly one option was given and the other three are ruled out, so Get holds a value here.
    f.page = Page::XYZ;
    f.index = kSurfaceFormulaIndex;
    f.formula = FormulaOption(*o.Get("--surface-formula"), "--surface-formula", FormulaVariables::XY);
  }
  return f;
}

// Only the chosen page's fields change, and a catalogue choice leaves a formula stored earlier in
// place.
void ApplyChoice(WorkingParameters& p, const FunctionChoice& f) {
  if (f.page == Page::XY) {
    p.CurveIndex = f.index;
    if (f.formula) p.CurveFormula = f.formula;
  } else {
    p.SurfaceIndex = f.index;
    if (f.formula) p.SurfaceFormula = f.formula;
  }
}

std::vector<Args> CurvePieces(const Args& args, std::span<const OptionRow> table) {
  const ParsedArgs parsed = ParseArgs(args, table);
  // Starting with one piece means the result is never empty and options before the first curve
  // have a place to go.
  std::vector<Args> pieces(1);
  bool seenCurve = false;
  for (const GivenOption& g : parsed.Given) {
    if (StartsCurve(g)) {
      // "--curve 1 --coef 2 --curve 3" gives the pieces "--curve=1 --coef=2" and "--curve=3": the
      // first curve fills the existing piece, the second opens a new one.
      if (seenCurve) pieces.emplace_back();
      seenCurve = true;
    }
    AppendWords(pieces.back(), g);
  }
  if (!parsed.Positional.empty()) {
    pieces.back().push_back("--");
    pieces.back().insert(pieces.back().end(), parsed.Positional.begin(), parsed.Positional.end());
  }
  return pieces;
}

}  // namespace veltrana::cli
