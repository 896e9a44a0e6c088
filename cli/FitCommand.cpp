// SPDX-License-Identifier: GPL-2.0-or-later
// fit DATA (--curve N | --curve-formula TEXT) [--coef START] [--vary A,B,...] [--columns X,Y[,S]]
//     [--bound NAME=LOW:HIGH]... [--verbose]
// Fits the coefficients of a curve to measured points by least squares and prints, for scripts,
// one line "NAME VALUE STDERR" per fitted coefficient, then "rss VALUE" and "dof N"; nothing on
// standard output when the fit fails. Numbers are the shortest decimals that read back to the same
// double. --verbose tells the other figures on standard error.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/FunctionOptions.h"
#include "core/MessageText.h"
#include "engine/Parameters.h"
#include "fitting/CurveRows.h"
#include "fitting/Fit.h"
#include "measured/MeasuredData.h"

namespace veltrana::cli {

namespace {

constexpr OptionRow kFitOptions[] = {
    {"--curve", "N", "the function of one variable at list position N (0 to 16)"},
    {"--curve-formula", "TEXT", "a typed formula in X (see --help)"},
    {"--coef", "A,B,...", "the start values from A on; the others are 0 (the polynomial's degree is A)"},
    {"--vary", "A,B,...", "the coefficients to fit; by default every one the function uses"},
    {"--columns", "X,Y[,S]", "the columns (from 1) of X, Y and Y's standard deviation; default 1,2"},
    {"--bound", "NAME=LOW:HIGH", "keeps a fitted coefficient within LOW..HIGH (either may be empty); repeatable"},
    {"--verbose", nullptr, "also the other figures of the fit, on standard error"},
};

// The shortest decimals of an extended value, for messages: the figure as it is, even where no
// double holds it.
std::string MessageNumber(Extended v) {
  char text[64];
  const auto end = std::to_chars(text, text + sizeof text, v).ptr;
  return std::string(text, end);
}

// The shortest decimals that read back to the same double. A value no double holds (beyond the
// largest, not a number, or a nonzero one that would become 0 or lose digits below the normal
// range) has no such decimals: the fit then fails naming the figure (`what`), so that no script
// reads inf or 0 for it. -0 stays "-0", the double's own shortest form.
bool FitsDouble(Extended v) {
  const double d = static_cast<double>(v);
  return std::isfinite(d) && (v == 0 || std::fabs(d) >= std::numeric_limits<double>::min());
}

std::string Shortest(Extended v, const std::string& what) {
  if (!FitsDouble(v)) throw Error("The " + what + ", " + MessageNumber(v) + ", is beyond the range of a double");
  const double d = static_cast<double>(v);
  char text[40];
  const auto end = std::to_chars(text, text + sizeof text, d).ptr;
  return std::string(text, end);
}

// The index of a coefficient's letter (A is 0, J is 9), or -1.
int LetterIndex(const std::string& name) {
  if (name.size() != 1) return -1;
  const char c = name[0];
  if (c >= 'A' && c <= 'J') return c - 'A';
  if (c >= 'a' && c <= 'j') return c - 'a';
  return -1;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(by, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

CoefficientMask ParseVary(const std::string& text) {
  CoefficientMask mask = 0;
  for (const std::string& name : Split(text, ',')) {
    const int k = LetterIndex(name);
    if (k < 0) throw UsageError("--vary: expected coefficient letters A to J separated by commas, not " + QuotedForMessage(text));
    if (mask >> k & 1u) throw UsageError("--vary: " + QuotedForMessage(name) + " is named twice");
    mask = static_cast<CoefficientMask>(mask | (1u << k));
  }
  return mask;
}

DataColumns ParseColumns(const std::string& text) {
  const std::vector<std::string> parts = Split(text, ',');
  if (parts.size() < 2 || parts.size() > 3)
    throw UsageError("--columns: expected X,Y or X,Y,S (column numbers from 1), not " + QuotedForMessage(text));
  int numbers[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    numbers[i] = ParseIndex(parts[i], "--columns", 1000000);
    if (numbers[i] < 1) throw UsageError("--columns: column numbers count from 1, not " + QuotedForMessage(text));
  }
  return {numbers[0], numbers[1], numbers[2]};
}

// "NAME=LOW:HIGH" into the request's bounds; LOW or HIGH may be empty for no bound on that side.
void ParseBound(const std::string& text, FitRequest& request, CoefficientMask& bounded) {
  const auto equals = text.find('=');
  const auto colon = text.find(':', equals == std::string::npos ? 0 : equals);
  const int k = equals == std::string::npos ? -1 : LetterIndex(text.substr(0, equals));
  if (k < 0 || colon == std::string::npos)
    throw UsageError("--bound: expected NAME=LOW:HIGH with NAME a letter A to J, not " + QuotedForMessage(text));
  if (bounded >> k & 1u) throw UsageError("--bound: " + QuotedForMessage(text.substr(0, equals)) + " is bounded twice");
  bounded = static_cast<CoefficientMask>(bounded | (1u << k));
  const std::string low = text.substr(equals + 1, colon - equals - 1), high = text.substr(colon + 1);
  CoefficientBound& b = request.Bounds[static_cast<std::size_t>(k)];
  if (!low.empty()) b.Low = ParseExtended(low, "--bound");
  if (!high.empty()) b.High = ParseExtended(high, "--bound");
  if (!(b.Low < b.High)) throw UsageError("--bound: LOW must lie below HIGH in " + QuotedForMessage(text));
}

// A figure --verbose tells people: as a double where one holds it, else at extended precision;
// "undefined" where the fit has none (R^2 of points whose Y are all equal).
std::string Told(Extended v) {
  if (std::isnan(v)) return "undefined";
  return FitsDouble(v) ? Shortest(v, "") : MessageNumber(v);
}

// The figures --verbose adds, in `out`: a relative error is "undefined" for a value of exactly 0.
void AddVerbose(const FitRequest& request, const FitResult& r, std::string& out) {
  out += "model " + request.Model.Text() + "\n";
  out += "points " + std::to_string(r.Points) + "\n";
  out += "iterations " + std::to_string(r.Iterations) + "\nevaluations " + std::to_string(r.Evaluations) + "\n";
  if (r.Weighted) out += "reduced-chi-square " + Told(r.ReducedChiSquare) + "\n";
  out += "r-squared " + Told(r.RSquared) + "\n";
  std::vector<int> fitted;
  for (int k = 0; k < 10; ++k)
    if (r.Fitted >> k & 1u) fitted.push_back(k);
  for (int k : fitted) {
    const auto at = static_cast<std::size_t>(k);
    const std::string letter(1, static_cast<char>('A' + k));
    out += "relative-error " + letter + " " +
           (r.Values[at] != 0 ? Told(r.StandardErrors[at] / std::fabs(r.Values[at]))
                              : std::string("undefined")) +
           "\n";
  }
  for (int k : fitted)
    if (r.AtBound >> k & 1u) out += std::string("at-bound ") + static_cast<char>('A' + k) + "\n";
  out += "correlation";
  for (int k : fitted) out += std::string(" ") + static_cast<char>('A' + k);
  out += "\n";
  const std::size_t n = fitted.size();
  for (std::size_t a = 0; a < n; ++a) {
    out += static_cast<char>('A' + fitted[a]);
    for (std::size_t b = 0; b < n; ++b) out += " " + Told(r.Correlation[a * n + b]);
    out += "\n";
  }
}

int RunFit(const Args& args) {
  const ParsedArgs parsed = ParseArgs(args, kFitOptions);
  // --bound may be repeated, one coefficient each; every other option is given once.
  std::vector<GivenOption> once;
  std::vector<std::string> bounds;
  for (const GivenOption& g : parsed.Given) {
    if (std::string(g.Row->Name) == "--bound")
      bounds.push_back(g.Value);
    else
      once.push_back(g);
  }
  const Options options(once, parsed.Positional);
  if (options.Positional().size() != 1) throw UsageError("fit: expected one data file (or - for standard input)");

  const FunctionChoice choice = ChooseFunction(options, false);
  Coefficients start = DefaultParameters().CurveCoefficients;
  if (const auto text = options.Get("--coef")) start = ParseCoefficients(*text);
  FitRequest request{choice.formula ? FitModel::OfFormula(choice.formula) : FitModel::OfCurve(choice.index, start)};
  for (std::size_t k = 0; k < 10; ++k) request.Start[k] = start[k];
  // The polynomial's degree and the curves' whole-number exponents are read, never varied.
  const CoefficientMask uses = choice.formula ? request.Model.Uses() : fit::FitCurveVaried(choice.index, start);
  request.Vary = uses;
  if (const auto text = options.Get("--vary")) request.Vary = ParseVary(*text);
  for (int k = 0; k < 10; ++k)
    if ((request.Vary & ~uses) >> k & 1u)
      throw UsageError(std::string("--vary: The model has no coefficient to fit named ") + static_cast<char>('A' + k));
  CoefficientMask bounded = 0;
  for (const std::string& text : bounds) ParseBound(text, request, bounded);
  for (int k = 0; k < 10; ++k)
    if ((bounded & ~request.Vary) >> k & 1u)
      throw UsageError(std::string("--bound: the coefficient ") + static_cast<char>('A' + k) + " is not fitted");
  // A start the command line puts outside the bounds it gives is the command line's fault.
  for (int k = 0; k < 10; ++k) {
    const auto at = static_cast<std::size_t>(k);
    if ((bounded >> k & 1u) && (request.Start[at] < request.Bounds[at].Low || request.Start[at] > request.Bounds[at].High))
      throw UsageError(std::string("--bound: The start of ") + static_cast<char>('A' + k) + " lies outside its bounds");
  }
  const DataColumns columns = options.Get("--columns") ? ParseColumns(*options.Get("--columns")) : DataColumns{};

  const MeasuredData data = ReadMeasuredData(options.Positional().front(), columns);
  FitResult result;
  try {
    result = FitMeasuredData(request, data);
  } catch (const FitFailed& e) {
    std::string message = e.what();
    if (std::isfinite(e.BestRss())) message += " (best sum of squares " + MessageNumber(e.BestRss()) + ")";
    throw Error(message);
  }
  // Every figure is written out before anything is printed, so that one beyond the range of a
  // double leaves standard output empty.
  std::string out, verbose;
  for (int k = 0; k < 10; ++k)
    if (result.Fitted >> k & 1u) {
      const auto at = static_cast<std::size_t>(k);
      const std::string letter(1, static_cast<char>('A' + k));
      const std::string value = Shortest(result.Values[at], "value of " + letter);
      out += letter + " " + value + " " + Shortest(result.StandardErrors[at], "standard error of " + letter) + "\n";
    }
  out += "rss " + Shortest(result.Rss, "residual sum of squares") + "\ndof " + std::to_string(result.Dof) + "\n";
  if (options.Has("--verbose")) AddVerbose(request, result, verbose);
  std::fputs(out.c_str(), stdout);
  std::fputs(verbose.c_str(), stderr);
  return 0;
}

}  // namespace

const Subcommand kFit{"fit",
                      "DATA (--curve N | --curve-formula TEXT) [--coef START] [--vary A,B,...] [--columns X,Y[,S]] "
                      "[--bound NAME=LOW:HIGH]... [--verbose]",
                      "Fits a curve's coefficients to the measured points of DATA by least squares.",
                      kFitOptions, nullptr, RunFit};

}  // namespace veltrana::cli
