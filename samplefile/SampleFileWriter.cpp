#include "samplefile/SampleFileWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "core/RecordFile.h"
#include "samplefile/SampleLayout.h"
#include "functions/FunctionTable.h"

namespace veltrana {

namespace {

std::string Number(Extended v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.12Lg", v);
  return text;
}

std::string Count(Extended n, bool exact) {
  char text[48];
  if (exact || n < 1e15L)
    std::snprintf(text, sizeof text, "%s%.0Lf", exact ? "" : "about ", n);
  else
    std::snprintf(text, sizeof text, "about %.3Lg", n);
  return text;
}

// How many positions the loop "x <- min; repeat ...; x <- Real6(x + step) while x <= max + step"
// visits. When `exact` is false, count is an estimate that still decides the question "above
// cap?" correctly.
struct LoopLength {
  Extended count;
  bool exact;
};

// `shown` is the step as the user gave it, for the message.
LoopLength CountPositions(Real6 min, Real6 max, Real6 step, Real6 shown, std::uint64_t cap, const char* axis) {
  const Extended limit = max + step;
  if (!(min <= limit)) return {1, true};  // the first position is always visited
  if (step <= 0)
    throw RefusedError("The " + std::string(axis) + " step " + Number(shown) + " never reaches the end of the range " +
                       Number(min) + " to " + Number(max));
  const Extended estimate = (limit - min) / step + 1;
  // Rounding to a Real6 moves x by at least half the step unless it does not move it at all.
  if (estimate > 2.0L * cap + 16) return {estimate, false};
  // A step of two units in the last place of every x moves x by at least three quarters of it.
  const Extended largest = std::fmax(std::fabs(static_cast<Extended>(min)), std::fabs(limit));
  if (step > std::ldexp(largest, -38) && estimate * 1.5L + 2 < cap) return {estimate, false};
  std::uint64_t n = 0;
  for (Real6 x = min; x <= limit;) {
    if (++n > cap) return {std::fmax(estimate, static_cast<Extended>(n)), false};
    const Real6 next(x + step);
    if (next == x)
      throw RefusedError("The " + std::string(axis) + " step " + Number(shown) + " is too small to move " + axis +
                         " beyond " + Number(x));
    x = next;
  }
  return {static_cast<Extended>(n), true};
}

[[noreturn]] void RefuseSampleCount(Extended count, bool exact) {
  throw RefusedError("The sampling ranges ask for " + Count(count, exact) + " samples; a sample file holds at most " +
                     std::to_string(kMaxSamples));
}

// NX or NY as the readers compute them, Round((max - min) / del) + 1, taken as 1 below 1.
std::int64_t LinesToWrite(const SampleRange& r, const char* axis, const char* unit) {
  const Extended q = Divide(r.Max - static_cast<Extended>(r.Min), r.Del);
  if (q < -0.5L) return 1;
  const LineCountValue n = LineCount(q);
  if (n.Count > kMaxLineCount)
    throw RefusedError("The " + std::string(axis) + " range asks for " + Count(n.Count, n.Exact) + " " + unit +
                       "; at most " + std::to_string(kMaxLineCount) + " can be read back");
  return static_cast<std::int64_t>(n.Count);
}

// The selected entry of its list; the main window never asks for another, a caller of this
// library might.
template <typename Function>
Function FunctionAt(std::uint8_t index, int count, const char* kind) {
  if (index >= count)
    throw RefusedError("There is no function of " + std::string(kind) + " at list position " + std::to_string(index));
  if constexpr (std::is_same_v<Function, CurveFunction>)
    return CurveFunctionAt(index);
  else
    return SurfaceFunctionAt(index);
}

void WriteOneVariable(RecordWriter& out, const SampleRequest& q, CurveFunction f, Real6 step) {
  const SampleRange& r = q.X;
  const Coefficients& c = q.FunctionCoefficients;
  out.Write(r.Min);
  out.Write(r.Max);
  out.Write(step);
  out.Write(Real6());  // one curve
  const Extended limit = r.Max + step;  // not rounded
  Real6 x = r.Min;
  do {
    out.Write(f(c, x));
    x = Real6(x + step);
  } while (x <= limit);
}

void WriteTwoVariables(RecordWriter& out, const SampleRequest& q, SurfaceFunction f, std::int64_t ny) {
  const SampleRange& rx = q.X;
  const SampleRange& ry = q.Y;
  const Coefficients& c = q.FunctionCoefficients;
  for (Real6 v : {rx.Min, rx.Max, rx.Del, ry.Min, ry.Max, ry.Del}) out.Write(v);
  const Extended limit = rx.Max + rx.Del;  // not rounded
  Real6 x = rx.Min;
  do {
    Real6 y = ry.Min;
    for (std::int64_t j = 0; j < ny; ++j) {
      out.Write(f(c, x, y));
      y = Real6(y + ry.Del);
    }
    x = Real6(x + rx.Del);
  } while (x <= limit);
}

}  // namespace

void WriteSampleFile(const std::string& fileName, const SampleRequest& q) {
  // Everything that can refuse the request is settled before the file is created.
  if (q.Layout == Page::XY) {
    const CurveFunction f = FunctionAt<CurveFunction>(q.FunctionIndex, kCurveCount, "one variable");
    const Real6 step(q.X.Del * 0.25L);
    const LoopLength n = CountPositions(q.X.Min, q.X.Max, step, q.X.Del, kMaxSamples, "X");
    if (n.count > kMaxSamples) RefuseSampleCount(n.count, n.exact);
    RecordWriter out(fileName);
    WriteOneVariable(out, q, f, step);
    out.Commit();
    return;
  }
  const SurfaceFunction f = FunctionAt<SurfaceFunction>(q.FunctionIndex, kSurfaceCount, "two variables");
  const std::int64_t ny = LinesToWrite(q.Y, "Y", "samples in a row");
  // With a zero X step the loop alone decides: it never ends, or it writes one row.
  if (q.X.Del != 0) LinesToWrite(q.X, "X", "rows");
  const std::uint64_t rowCap = kMaxSamples / static_cast<std::uint64_t>(ny);
  const LoopLength rows = CountPositions(q.X.Min, q.X.Max, q.X.Del, q.X.Del, rowCap, "X");
  if (rows.count > rowCap) RefuseSampleCount(rows.count * static_cast<Extended>(ny), rows.exact);
  RecordWriter out(fileName);
  WriteTwoVariables(out, q, f, ny);
  out.Commit();
}

}  // namespace veltrana
