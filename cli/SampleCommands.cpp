// sample, eval and dump: the function library and the sample files from the command line.
#include <charconv>
#include <cstdio>
#include <string>

#include "engine/AnalysisRequests.h"
#include "engine/Parameters.h"
#include "core/RecordFile.h"
#include "engine/SampleRequests.h"
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "functions/FunctionTable.h"
#include "samplefile/SampleHeader.h"
#include "samplefile/SampleLayout.h"

namespace veltrana::cli {

namespace {

struct FunctionChoice {
  Page page;
  std::uint8_t index;
};

FunctionChoice ChooseFunction(const Options& o) {
  const auto curve = o.Get("--curve");
  const auto surface = o.Get("--surface");
  if (curve.has_value() == surface.has_value()) throw UsageError("give one of --curve N and --surface N");
  if (curve) return {Page::XY, static_cast<std::uint8_t>(ParseIndex(*curve, "--curve", kCurveCount - 1))};
  return {Page::XYZ, static_cast<std::uint8_t>(ParseIndex(*surface, "--surface", kSurfaceCount - 1))};
}

void RejectPositional(const Options& o) {
  if (!o.Positional().empty()) throw UsageError("unexpected argument '" + o.Positional().front() + "'");
}

// The start-up parameters with what the options change; the coefficients go to the chosen kind.
WorkingParameters ParametersFrom(const Options& o, FunctionChoice f) {
  WorkingParameters p = DefaultParameters();
  Coefficients& coefficients = f.page == Page::XY ? p.CurveCoefficients : p.SurfaceCoefficients;
  if (f.page == Page::XY)
    p.CurveIndex = f.index;
  else
    p.SurfaceIndex = f.index;
  if (const auto text = o.Get("--coef")) coefficients = ParseCoefficients(*text);
  if (const auto text = o.Get("--sample-x")) p.SampleX = ParseSampleRange(*text, "--sample-x");
  if (const auto text = o.Get("--sample-y")) p.SampleY = ParseSampleRange(*text, "--sample-y");
  return p;
}

// CSV lines collected in a buffer and written in large pieces; numbers as printf's %.17g.
class CsvOut {
 public:
  ~CsvOut() { Flush(); }
  void Text(const char* s) {
    while (*s) Put(*s++);
  }
  void Number(Real6 v) {
    if (used_ + 32 > sizeof buffer_) Flush();
    // Every Real6 is a double, and to_chars with a precision is printf's %.17g in the C locale.
    used_ = static_cast<std::size_t>(
        std::to_chars(buffer_ + used_, buffer_ + sizeof buffer_, v.Value(), std::chars_format::general, 17).ptr -
        buffer_);
  }
  void Put(char c) {
    if (used_ == sizeof buffer_) Flush();
    buffer_[used_++] = c;
  }
  void Flush() {
    std::fwrite(buffer_, 1, used_, stdout);
    used_ = 0;
  }

 private:
  char buffer_[1 << 16];
  std::size_t used_ = 0;
};

// Positions as the curve plot visits them: the first always, then while x does not exceed Xmax.
// A group cut short by the end of the file leaves its missing values empty.
void DumpOneVariable(RecordReader& reader, CsvOut& out) {
  const OneVariableHeader h = ReadOneVariableHeader(reader);
  if (h.CurveCount == 1) {
    out.Text("x,y\n");
  } else {
    out.Text("x");
    for (int c = 0; c < h.CurveCount; ++c) out.Text((",y" + std::to_string(c)).c_str());
    out.Put('\n');
  }
  reader.Seek(FirstCurveRecord(0));
  Real6 x = h.Xmin;
  do {
    if (reader.Eof()) break;
    out.Number(x);
    for (int c = 0; c < h.CurveCount; ++c) {
      out.Put(',');
      if (!reader.Eof()) out.Number(reader.Read());
    }
    out.Put('\n');
    x = Real6(x + h.Step);
  } while (x <= h.Xmax);
}

// Rows 0..NX-1 and columns 0..NY-1 as the surface readers address them, up to the end of the file.
void DumpTwoVariables(RecordReader& reader, CsvOut& out) {
  const TwoVariableHeader h = ReadTwoVariableHeader(reader);
  out.Text("x,y,z\n");
  reader.Seek(SampleRecord(0, h.NY, 0));
  Real6 x = h.Xmin;
  for (unsigned i = 0; i < h.NX; ++i) {
    Real6 y = h.Ymin;
    for (unsigned j = 0; j < h.NY; ++j) {
      if (reader.Eof()) return;
      out.Number(x);
      out.Put(',');
      out.Number(y);
      out.Put(',');
      out.Number(reader.Read());
      out.Put('\n');
      y = Real6(y + h.Ydel);
    }
    x = Real6(x + h.Xdel);
  }
}

}  // namespace

int RunSample(const Args& args) {
  const Options o(args, {"--curve", "--surface", "--coef", "--sample-x", "--sample-y", "-o"}, {});
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const std::string file = o.Require("-o");
  WriteSampleFile(f.page, file, ParametersFrom(o, f));
  return 0;
}

int RunEval(const Args& args) {
  const Options o(args, {"--curve", "--surface", "--coef", "--x", "--y"}, {});
  RejectPositional(o);
  const FunctionChoice f = ChooseFunction(o);
  const WorkingParameters p = ParametersFrom(o, f);
  const Real6 x = ParseReal6(o.Require("--x"), "--x");
  Real6 y;
  if (f.page == Page::XY) {
    if (o.Has("--y")) throw UsageError("--y belongs to a function of two variables (--surface)");
  } else {
    y = ParseReal6(o.Require("--y"), "--y");
  }
  const Real6 value = EvaluateAt(f.page, x, y, p);
  std::printf("%.17Lg\n", static_cast<Extended>(value));
  return 0;
}

int RunDump(const Args& args) {
  const Options o(args, {"--page"}, {});
  if (o.Positional().size() != 1) throw UsageError("dump takes one FILE");
  const Page page = ParsePage(o.Require("--page"));
  RecordReader reader(o.Positional().front());
  CsvOut out;
  if (page == Page::XY)
    DumpOneVariable(reader, out);
  else
    DumpTwoVariables(reader, out);
  return 0;
}

}  // namespace veltrana::cli
