// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleFileWriter.h"

#include <sched.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <thread>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "core/OrderedRuns.h"
#include "core/RecordFile.h"
#include "samplefile/PositionWalk.h"
#include "samplefile/SampleLayout.h"
#include "samplefile/SampleRuns.h"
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
// cap?" correctly. The positions are counted by leaps over each binary exponent range, not one by
// one. A loop that ends in an overflow of x is counted up to that step: the writer fails there.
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
  Real6 x = min;
  const Walked w = WalkPositions(x, step, cap, limit);
  if (w.End == WalkEnd::Stuck)
    throw RefusedError("The " + std::string(axis) + " step " + Number(shown) + " is too small to move " + axis +
                       " beyond " + Number(x));
  const Extended n = static_cast<Extended>(w.Steps) + 1;
  if (w.End == WalkEnd::Done) return {std::fmax(estimate, n), false};  // more than cap positions
  return {n, true};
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

// Samples per run: a progress report after each, and the unit of work of the threads.
constexpr std::size_t kRunSamples = 32768;
// Fewer runs than this are written by the plain loop: starting threads would cost more.
constexpr std::uint64_t kParallelRuns = 4;

// Reports the plain loop's progress after every run of samples.
class Ticker {
 public:
  Ticker(WorkProgress* progress, std::uint64_t total) : progress_(progress), total_(total) {}
  void Tick() {
    if (++done_ % kRunSamples == 0 && progress_ && !progress_->Advance(done_, total_)) throw WorkCancelled();
  }

 private:
  WorkProgress* progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
};

void WriteOneVariable(RecordWriter& out, const SampleRequest& q, CurveFunction f, Real6 step, Ticker& ticker) {
  const SampleRange& r = q.X;
  const Coefficients& c = q.FunctionCoefficients;
  const Extended limit = r.Max + step;  // not rounded
  Real6 x = r.Min;
  do {
    out.Write(f(c, x));
    ticker.Tick();
    x = Real6(x + step);
  } while (x <= limit);
}

void WriteTwoVariables(RecordWriter& out, const SampleRequest& q, SurfaceFunction f, std::int64_t ny,
                       Ticker& ticker) {
  const SampleRange& rx = q.X;
  const SampleRange& ry = q.Y;
  const Coefficients& c = q.FunctionCoefficients;
  const Extended limit = rx.Max + rx.Del;  // not rounded
  Real6 x = rx.Min;
  do {
    Real6 y = ry.Min;
    for (std::int64_t j = 0; j < ny; ++j) {
      out.Write(f(c, x, y));
      ticker.Tick();
      y = Real6(y + ry.Del);
    }
    x = Real6(x + rx.Del);
  } while (x <= limit);
}

// The same samples, evaluated in runs on `threads` threads and written in order.
void WriteInRuns(RecordWriter& out, const SampleRuns& runs, const SamplingOptions& options, unsigned threads) {
  OrderedRuns work;
  work.Records = runs.Samples();
  work.RunRecords = options.RunSamples ? options.RunSamples : kRunSamples;
  work.RecordBytes = kRecordSize;
  work.Workers = threads;
  work.Evaluate = [&runs](std::uint64_t first, std::size_t count, std::uint8_t* bytes) {
    runs.Evaluate(first, count, bytes);
  };
  work.Sink = [&out](const std::uint8_t* bytes, std::size_t size) { out.WriteEncoded(bytes, size / kRecordSize); };
  RunInOrder(work, options.Progress);
}

unsigned ThreadsFor(const SamplingOptions& options, std::uint64_t samples) {
  const unsigned threads = options.Threads ? options.Threads : SamplingThreads();
  const std::uint64_t run = options.RunSamples ? options.RunSamples : kRunSamples;
  return samples < kParallelRuns * run ? 1 : threads;
}

}  // namespace

unsigned SamplingThreads() {
  // The cores this process may run on: fewer than the machine has when it is limited to some.
  unsigned cores = std::thread::hardware_concurrency();
  cpu_set_t allowed;
  if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = static_cast<unsigned>(CPU_COUNT(&allowed));
  return cores <= 2 ? 1 : cores;
}

void WriteSampleFile(const std::string& fileName, const SampleRequest& q, const SamplingOptions& options) {
  WorkProgress* progress = options.Progress;
  // Everything that can refuse the request is settled before the file is created.
  if (q.Layout == Page::XY) {
    const CurveFunction f = CurveFunctionAt(q.FunctionIndex);
    const Real6 step(q.X.Del * 0.25L);
    const LoopLength n = CountPositions(q.X.Min, q.X.Max, step, q.X.Del, kMaxSamples, "X");
    if (n.count > kMaxSamples) RefuseSampleCount(n.count, n.exact);
    const auto samples = static_cast<std::uint64_t>(n.count);
    if (progress && !progress->Advance(0, samples)) throw WorkCancelled();
    RecordWriter out(fileName);
    for (const Real6 v : {q.X.Min, q.X.Max, step, Real6()}) out.Write(v);  // one curve
    if (const unsigned threads = ThreadsFor(options, samples); threads > 1) {
      SampleRuns runs;
      runs.Rows = samples;
      runs.Xmin = q.X.Min;
      runs.Xstep = step;
      runs.Curve = f;
      runs.C = q.FunctionCoefficients;
      WriteInRuns(out, runs, options, threads);
    } else {
      Ticker ticker(progress, samples);
      WriteOneVariable(out, q, f, step, ticker);
    }
    out.Commit();
    return;
  }
  const SurfaceFunction f = SurfaceFunctionAt(q.FunctionIndex);
  const std::int64_t ny = LinesToWrite(q.Y, "Y", "samples in a row");
  // With a zero X step the loop alone decides: it never ends, or it writes one row.
  if (q.X.Del != 0) LinesToWrite(q.X, "X", "rows");
  const std::uint64_t rowCap = kMaxSamples / static_cast<std::uint64_t>(ny);
  const LoopLength rows = CountPositions(q.X.Min, q.X.Max, q.X.Del, q.X.Del, rowCap, "X");
  if (rows.count > rowCap) RefuseSampleCount(rows.count * static_cast<Extended>(ny), rows.exact);
  const std::uint64_t samples = static_cast<std::uint64_t>(rows.count) * static_cast<std::uint64_t>(ny);
  if (progress && !progress->Advance(0, samples)) throw WorkCancelled();
  RecordWriter out(fileName);
  for (const Real6 v : {q.X.Min, q.X.Max, q.X.Del, q.Y.Min, q.Y.Max, q.Y.Del}) out.Write(v);
  if (const unsigned threads = ThreadsFor(options, samples); threads > 1) {
    SampleRuns runs;
    runs.Rows = static_cast<std::uint64_t>(rows.count);
    runs.PerRow = static_cast<std::uint64_t>(ny);
    runs.Xmin = q.X.Min;
    runs.Xstep = q.X.Del;
    runs.Surface = f;
    runs.C = q.FunctionCoefficients;
    RowOrdinates(runs, q.Y.Min, q.Y.Del, runs.PerRow);
    WriteInRuns(out, runs, options, threads);
  } else {
    Ticker ticker(progress, samples);
    WriteTwoVariables(out, q, f, ny, ticker);
  }
  out.Commit();
}

}  // namespace veltrana
