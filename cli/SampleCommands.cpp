// SPDX-License-Identifier: GPL-2.0-or-later
// sample, eval and dump: the function library and the sample files from the command line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CommandFiles.h"
#include "cli/Commands.h"
#include "cli/FunctionOptions.h"
#include "cli/SampleInput.h"
#include "core/MessageText.h"
#include "core/SaveFile.h"
#include "engine/AnalysisRequests.h"
#include "engine/DiagramCurves.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/FunctionTable.h"
#include "samplefile/SampleCsv.h"

namespace veltrana::cli {

namespace {

// Turns command options into parameters for the sampler and the evaluator, and turns sample files
// into CSV text. sample cuts its raw arguments into pieces, one for each curve. A single piece is
// parsed as a whole command; several are parsed once to gather the options of the file and again
// to build each curve. eval and dump receive parsed options directly. Wrong usage leaves as
// UsageError, and files are written inside OutputFile's Write.
void RejectPositional(const Options& o) {
  if (!o.Positional().empty()) throw UsageError("unexpected argument " + QuotedForMessage(o.Positional().front()));
}

// The start-up parameters with what the options change; the coefficients go to the chosen kind.
WorkingParameters ParametersFrom(const Options& o, const FunctionChoice& f) {
  WorkingParameters p = DefaultParameters();
  // A reference into p, so that --coef below changes p itself and leaves the coefficients of the
  // other kind alone.
  Coefficients& coefficients = f.page == Page::XY ? p.CurveCoefficients : p.SurfaceCoefficients;
  ApplyChoice(p, f);
  if (const auto text = o.Get("--coef")) coefficients = ParseCoefficients(*text);
  if (const auto text = o.Get("--sample-x")) p.SampleX = ParseSampleRange(*text, "--sample-x");
  if (const auto text = o.Get("--sample-y")) p.SampleY = ParseSampleRange(*text, "--sample-y");
  return p;
}

// The function options are rows of their own because the tables of sample and eval both list them.
constexpr OptionRow kCurveOption{"--curve", "N", "the function of one variable at list position N (0 to 16)"};
constexpr OptionRow kSurfaceOption{"--surface", "N", "the function of two variables at list position N (0 to 7)"};
constexpr OptionRow kCoefOption{"--coef", "A,B,...", "one to ten coefficients from A on; the others are 0"};

constexpr OptionRow kCurveFormulaOption{"--curve-formula", "TEXT", "a typed formula in X (see --help)"};
constexpr OptionRow kSurfaceFormulaOption{"--surface-formula", "TEXT", "a typed formula in X and Y"};

// This table parses the whole command, each piece and the gathered file options alike. A new
// option that belongs to one curve must also be named in IsCurveOption, or giving it in two pieces
// is refused as a repetition.
constexpr OptionRow kSampleOptions[] = {
    kCurveOption,
    kCurveFormulaOption,
    kSurfaceOption,
    kSurfaceFormulaOption,
    kCoefOption,
    {"--derivative", "1|2", "the curve's first or second numerical derivative (0 the curve)"},
    {"--integral", nullptr, "the curve's running integral from the start of the X range"},
    {"--x-error", "E", "the step of the derivatives, 0.0001 or more (0.01 when left out)"},
    {"--sample-x", "MIN,MAX,DEL", "the X sampling range and step"},
    {"--sample-y", "MIN,MAX,DEL", "the Y sampling range and step (two variables)"},
    {"-o", "FILE", "the sample file to write; - for standard output"},
};

// What belongs to one curve of sample; every other option is the file's and given once in all.
bool IsCurveOption(const std::string& name) {
  // --surface and --surface-formula are left out on purpose of the test: they then reach the
  // gathered file options, where SampleOneFile refuses them beside several curves. --x-error is
  // left out too, so all curves share one step.
  return name == "--curve" || name == "--curve-formula" || name == "--coef" || name == "--derivative" ||
         name == "--integral";
}

// The derivatives' step: as the window keeps its X-Error box, at least 0.0001, so that it is never 0.
Real6 DerivativeStep(const Options& o, Real6 fallback) {
  const auto text = o.Get("--x-error");
  if (!text) return fallback;
  return ParseDerivativeStep(*text, "--x-error");
}

// The curve of one piece of sample's arguments, with its own coefficients and derivative.
DiagramCurve CurveOfPiece(const Options& o, Real6 h) {
  const FunctionChoice f = ChooseFunction(o, false);
  WorkingParameters p = DefaultParameters();
  ApplyChoice(p, f);
  if (const auto text = o.Get("--coef")) p.CurveCoefficients = ParseCoefficients(*text);
  // The step joins the function and the coefficients in p before SelectedCurve or SelectedIntegral
  // is given p.
  p.XError = h;
  const auto derivative = o.Get("--derivative");
  if (o.Has("--integral")) {
    // The presence of --derivative counts, not its order, so --derivative 0 is refused here as
    // well.
    if (derivative) throw UsageError("--integral: a curve is either a derivative or an integral, not both");
    return SelectedIntegral(p);
  }
  // ParseIndex is given 2 as its limit, so the order fits the narrow type. Without --derivative
  // the order is 0, the curve itself.
  return SelectedCurve(p, static_cast<std::uint8_t>(derivative ? ParseIndex(*derivative, "--derivative", 2) : 0));
}

// The file's options gathered from all pieces, each given in one piece at most; the pieces' own
// parsing has refused anything else.
Args FileOptions(const std::vector<Args>& pieces) {
  // Name and value follow each other as on a command line, so that the result can be parsed again.
  // The pieces "--curve 1 --sample-x 0,1,0.1" and "--curve 2 -o a.rlt" give "--sample-x 0,1,0.1 -o
  // a.rlt".
  Args common;
  for (const Args& piece : pieces) {
    const Options o(piece, kSampleOptions);
    // Stray arguments must be caught here, for only options are copied into the gathered list and
    // a later check of it would not see them.
    RejectPositional(o);
    for (const OptionRow& option : kSampleOptions) {
      if (IsCurveOption(option.Name) || !o.Has(option.Name)) continue;
      if (std::find(common.begin(), common.end(), option.Name) != common.end())
        throw UsageError("option " + std::string(option.Name) + " is given more than once");
      common.push_back(option.Name);
      // Get is dereferenced without a test because the one row without a value, --integral, is a
      // curve option and was skipped above.
      common.push_back(*o.Get(option.Name));
    }
  }
  return common;
}

// With one piece, o holds all the arguments; with several, only the options of the file, and the
// curves are read from the pieces.
int SampleOneFile(const Options& o, const std::vector<Args>& pieces) {
  RejectPositional(o);
  OutputFile out(o.Require("-o"));
  if (pieces.size() == 1) {
    const FunctionChoice f = ChooseFunction(o);
    WorkingParameters p = ParametersFrom(o, f);
    // Set before the diagram is built, since SelectedCurve and SelectedIntegral below work from p.
    p.XError = DerivativeStep(o, p.XError);
    CurveDiagram diagram;
    if (const auto derivative = o.Get("--derivative")) {
      if (f.page != Page::XY) throw UsageError("--derivative belongs to a curve (--curve or --curve-formula)");
      const int order = ParseIndex(*derivative, "--derivative", 2);
      // For order 0, as without the option, the diagram stays empty and p alone tells the sampler
      // what to sample.
      if (order > 0) diagram.Curves = {SelectedCurve(p, static_cast<std::uint8_t>(order))};
    }
    if (o.Has("--integral")) {
      if (f.page != Page::XY) throw UsageError("--integral belongs to a curve (--curve or --curve-formula)");
      if (o.Has("--derivative"))
        throw UsageError("--integral: a curve is either a derivative or an integral, not both");
      diagram.Curves = {SelectedIntegral(p)};
    }
    out.Write([&] { WriteSampleFile(f.page, out.Path(), p, diagram); });
    return 0;
  }
  // Several curves: one file of one variable, each curve with its own options.
  if (o.Has("--surface") || o.Has("--surface-formula") || o.Has("--sample-y"))
    throw UsageError("several curves make a file of one variable: no --surface, --surface-formula or --sample-y");
  if (pieces.size() > static_cast<std::size_t>(kMaxDiagramCurves))
    throw UsageError("a sample file holds at most " + std::to_string(kMaxDiagramCurves) + " curves");
  // Of the file's options only the X range goes into these parameters; each curve brings its own
  // function and coefficients.
  WorkingParameters p = DefaultParameters();
  if (const auto text = o.Get("--sample-x")) p.SampleX = ParseSampleRange(*text, "--sample-x");
  const Real6 step = DerivativeStep(o, p.XError);
  CurveDiagram diagram;
  // Each piece is parsed afresh, and CurveOfPiece passes over any file option in it, such as -o.
  // The curves keep the order of the command line.
  for (const Args& piece : pieces) diagram.Curves.push_back(CurveOfPiece(Options(piece, kSampleOptions), step));
  out.Write([&] { WriteSampleFile(Page::XY, out.Path(), p, diagram); });
  return 0;
}

// Each --curve or --curve-formula after the first starts a curve of its own, so sample reads its
// arguments itself rather than as one table where every option is given once.
int RunSample(const Args& args) {
  const std::vector<Args> pieces = CurvePieces(args, kSampleOptions);
  if (pieces.size() == 1) return SampleOneFile(Options(args, kSampleOptions), pieces);
  // The full arguments would repeat --curve or --curve-formula, which one table does not allow, so
  // only the gathered options are parsed here.
  return SampleOneFile(Options(FileOptions(pieces), kSampleOptions), pieces);
}

constexpr OptionRow kEvalOptions[] = {
    kCurveOption, kCurveFormulaOption, kSurfaceOption, kSurfaceFormulaOption, kCoefOption,
    {"--x", "X", "where to evaluate"},
    {"--y", "Y", "where to evaluate (two variables only)"},
};

int RunEval(const Options& o) {
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const WorkingParameters p = ParametersFrom(o, f);
  const Real6 x = ParseReal6(o.Require("--x"), "--x");
  // For one variable y keeps its initial value and is still passed on; a given --y is refused
  // rather than ignored.
  Real6 y;
  if (f.page == Page::XY) {
    if (o.Has("--y"))
      throw UsageError("--y belongs to a function of two variables (--surface or --surface-formula)");
  } else {
    y = ParseReal6(o.Require("--y"), "--y");
  }
  const Real6 value = EvaluateAt(f.page, x, y, p);
  // The cast gives printf the type that %Lg reads. Up to 17 significant digits appear without
  // trailing zeros, so 2.5 prints as 2.5.
  std::printf("%.17Lg\n", static_cast<Extended>(value));
  return 0;
}

constexpr OptionRow kDumpOptions[] = {
    {"--page", "XY|XYZ", "read FILE as a file of one (XY) or two (XYZ) variables"},
    {"-o", "CSV", "the text file to write; - (the default) for standard output"},
};

int RunDump(const Options& o) {
  if (o.Positional().size() != 1) throw UsageError("dump takes one FILE");
  const Page page = ParsePage(o.Require("--page"));
  const std::string csv = o.Get("-o").value_or("-");
  const InputFile in(o.Positional().front(), kMaxSampleFileBytes);
  // Comes before the output is opened, so that dump cannot aim its text at the samples it is
  // reading.
  RefuseOutputOverInput(csv, in.Name());
  if (csv == "-") {
    // A failed write shows in stdout's error flag, which the entry point checks.
    ForInput(in.Name(), [&] {
      // The text arrives in chunks with a length. Chunks printed before a fault in the input stay
      // printed, unlike the file below.
      WriteSamplesCsv(in.Path(), page, [](const char* data, std::size_t size) { std::fwrite(data, 1, size, stdout); });
    });
    return 0;
  }
  OutputFile out(csv);
  out.Write([&] {
    SaveFile file(out.Path());
    ForInput(in.Name(), [&] {
      WriteSamplesCsv(in.Path(), page, [&](const char* data, std::size_t size) {
        // This callback runs inside ForInput, which would put a failed write down to the sample
        // file, so the fault is caught here and given the output's name.
        try {
          file.Write(data, size);
        } catch (const std::exception& e) {
          ThrowFileFault(ShownName(csv, true), e);  // the output's fault, not the input's
        }
      });
    });
    // Reached only after the whole conversion: a fault in reading or writing leaves by exception
    // before the commit.
    file.Commit();
  });
  return 0;
}

}  // namespace

// The null stands where eval and dump give a function taking parsed options; RunSample follows it
// and takes the raw arguments, since a repeated --curve must be split first.
const Subcommand kSample{"sample",
                         "(--curve N | --curve-formula TEXT | --surface N | --surface-formula TEXT) [--coef A,B,...] "
                         "[--derivative 1|2 | --integral] "
                         "[(--curve N | --curve-formula TEXT) [--coef --derivative --integral]]... "
                         "[--x-error E] [--sample-x MIN,MAX,DEL] [--sample-y MIN,MAX,DEL] -o FILE",
                         "Samples a function or a typed formula into a sample file, as Diagram does; up to ten curves.",
                         kSampleOptions, nullptr, RunSample};
const Subcommand kEval{"eval",
                       "(--curve N | --curve-formula TEXT | --surface N | --surface-formula TEXT) [--coef A,B,...] "
                       "--x X [--y Y]",
                       "Prints the value of a function of the catalogue or a typed formula at a point.", kEvalOptions,
                       RunEval};
const Subcommand kDump{"dump", "FILE --page XY|XYZ [-o CSV]",
                       "Prints a sample file (- for standard input) as comma-separated text.", kDumpOptions,
                       RunDump};

}  // namespace veltrana::cli
