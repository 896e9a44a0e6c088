// SPDX-License-Identifier: GPL-2.0-or-later
#include "samplefile/SampleFileWriter.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <thread>

#include "core/Errors.h"
#include "core/FloatOps.h"
#include "core/OrderedRuns.h"
#include "core/RecordFile.h"
#include "samplefile/IntegralColumn.h"
#include "samplefile/PositionWalk.h"
#include "samplefile/SampleLayout.h"
#include "samplefile/SampleRuns.h"
#include "functions/ListFunctions.h"
#include "functions/FunctionTable.h"
#include "functions/SurfaceRows.h"

namespace veltrana {

namespace {

// Numbers in messages read the same whatever the locale: the window runs in the user's, the
// command line in the C locale, and one fault has the same words in both.
std::string Text(Extended v, std::chars_format format, int precision) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, v, format, precision).ptr);
}

std::string Number(Extended v) { return Text(v, std::chars_format::general, 12); }

std::string Count(Extended n, bool exact) {
  if (exact || n < 1e15L) return (exact ? "" : "about ") + Text(n, std::chars_format::fixed, 0);
  return "about " + Text(n, std::chars_format::general, 3);
}

// How many positions the loop "x <- min; repeat ...; x <- Real6(x + step) while x <= max + step"
// visits. When `exact` is false, count is an estimate that still decides the question "above
// cap?" correctly. The positions are counted by leaps over each binary exponent range, not one by
// one. A loop that ends in an overflow of x is counted up to that step: the writer fails there.
struct LoopLength {
  Extended count;
  bool exact;
};

RefusedError NeverEnds(const char* axis, Real6 shown, Real6 min, Real6 max) {
  if (static_cast<Extended>(shown) == 0)
    return RefusedError("The " + std::string(axis) + " step is zero: " + axis + " never moves on from " + Number(min) +
                        " in the range " + Number(min) + " to " + Number(max));
  return RefusedError("The " + std::string(axis) + " step " + Number(shown) + " never reaches the end of the range " +
                      Number(min) + " to " + Number(max));
}

// `shown` is the step as the user gave it, for the message.
LoopLength CountPositions(Real6 min, Real6 max, Real6 step, Real6 shown, std::uint64_t cap, const char* axis) {
  const Extended limit = max + step;
  if (step <= 0) {
    // The loop goes on while the next position is within the limit; once it is, a step that does
    // not move x up keeps it there for ever (x may only fall, the limit stays).
    if (min <= limit) throw NeverEnds(axis, shown, min, max);
    try {
      if (Real6(min + step) <= limit) throw NeverEnds(axis, shown, min, max);
    } catch (const FloatOverflow&) {
      // The writer fails at that step, after the first sample.
    }
    return {1, true};
  }
  if (!(min <= limit)) return {1, true};  // the first position is always visited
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

// NX or NY as the readers compute them, Round((max - min) / del) + 1. A count below 1 (a range
// whose maximum lies below its minimum) is refused here, in the words the readers would use,
// rather than written into a file they refuse; a zero step fails as their division fails.
std::int64_t LinesToWrite(const SampleRange& r, const char* axis, const char* count, const char* unit) {
  // A count loop ends anyway, but a step away from Max would give one line of a range that has more.
  if (r.Del < 0 && r.Min <= r.Max) throw NeverEnds(axis, r.Del, r.Min, r.Max);
  const LineCountValue n = LineCount(Divide(r.Max - static_cast<Extended>(r.Min), r.Del));
  if (n.Count < 1)
    throw RefusedError("The " + std::string(axis) + " range " + Number(r.Min) + " to " + Number(r.Max) +
                       " by " + Number(r.Del) + " ends below its start: " + count + " is " +
                       (n.Exact ? Text(n.Count, std::chars_format::fixed, 0)
                                : "about " + Text(n.Count, std::chars_format::general, 3)) +
                       "; a file holds 1 to " + std::to_string(kMaxLineCount));
  if (n.Count > kMaxLineCount)
    throw RefusedError("The " + std::string(axis) + " range asks for " + Count(n.Count, n.Exact) + " " + unit +
                       "; at most " + std::to_string(kMaxLineCount) + " can be read back");
  return static_cast<std::int64_t>(n.Count);
}

// The positions of a one-variable file of `perAbscissa` curves, refused beyond the file's limit.
LoopLength CheckedPositions(const SampleRange& x, Real6 step, std::uint64_t perAbscissa) {
  const LoopLength n = CountPositions(x.Min, x.Max, step, x.Del, kMaxSamples / perAbscissa, "X");
  if (n.count * perAbscissa > kMaxSamples) RefuseSampleCount(n.count * perAbscissa, n.exact);
  return n;
}

// The samples in a row and the rows of a two-variable file, refused beyond the file's limits.
struct SurfaceCounts {
  std::int64_t ny;
  LoopLength rows;
};
SurfaceCounts CheckedSurface(const SampleRange& x, const SampleRange& y) {
  const std::int64_t ny = LinesToWrite(y, "Y", "NY", "samples in a row");
  // A zero X step from a Min not above Max never ends, which the loop's count below tells.
  if (x.Del != 0 || x.Min > x.Max) LinesToWrite(x, "X", "NX", "rows");
  const std::uint64_t rowCap = kMaxSamples / static_cast<std::uint64_t>(ny);
  const LoopLength rows = CountPositions(x.Min, x.Max, x.Del, x.Del, rowCap, "X");
  if (rows.count > rowCap) RefuseSampleCount(rows.count * static_cast<Extended>(ny), rows.exact);
  return {ny, rows};
}

// The file's curves: those the request lists, or the one entry it names.
std::vector<FileCurve> CurvesOf(const SampleRequest& q) {
  if (q.Curves.empty()) return {FileCurve(CurveAt(q.FunctionIndex, q.FunctionFormula), q.FunctionCoefficients)};
  if (q.Curves.size() > static_cast<std::size_t>(kMaxCurveCount))
    throw RefusedError("A sample file holds at most " + std::to_string(kMaxCurveCount) + " curves");
  return q.Curves;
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
  // The last, shorter run is reported too, so the progress ends whole as the threads' does.
  void Finish() {
    if (done_ % kRunSamples != 0 && progress_ && !progress_->Advance(done_, total_)) throw WorkCancelled();
  }

 private:
  WorkProgress* progress_;
  std::uint64_t total_;
  std::uint64_t done_ = 0;
};

void WriteOneVariable(RecordWriter& out, const SampleRequest& q, const CurveEvaluator& f, const Coefficients& c,
                      Real6 step, Ticker& ticker) {
  const SampleRange& r = q.X;
  const Extended limit = r.Max + step;  // not rounded
  Real6 x = r.Min;
  do {
    out.Write(f(c, x));
    ticker.Tick();
    x = Real6(x + step);
  } while (x <= limit);
}

// Several curves (or a derivative): the values of all curves at one abscissa stand together.
void WriteCurveGroups(RecordWriter& out, const SampleRequest& q, const std::vector<FileCurve>& curves, Real6 step,
                      Ticker& ticker) {
  const Extended limit = q.X.Max + step;  // not rounded
  Real6 x = q.X.Min;
  do {
    for (std::size_t c = 0; c < curves.size(); ++c) {
      out.Write(CurveValue(curves, c, x));
      ticker.Tick();
    }
    x = Real6(x + step);
  } while (x <= limit);
}

void WriteTwoVariables(RecordWriter& out, const SampleRequest& q, const SurfaceEvaluator& f, std::int64_t ny,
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

void CheckSamplingRanges(Page layout, const SampleRange& x, const SampleRange& y, std::size_t curves) {
  if (layout == Page::XY)
    CheckedPositions(x, Real6(x.Del * 0.25L), std::max<std::uint64_t>(curves, 1));
  else
    CheckedSurface(x, y);
}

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
    std::vector<FileCurve> curves = CurvesOf(q);
    const auto perAbscissa = static_cast<std::uint64_t>(curves.size());
    // The catalogue's and the formula's one curve take the one-value loop; a derivative, an
    // integral or several curves the loop over groups.
    const bool single = curves.size() == 1 && !curves.front().Derived && !curves.front().Integrated;
    const Real6 step(q.X.Del * 0.25L);
    const LoopLength n = CheckedPositions(q.X, step, perAbscissa);
    const auto samples = static_cast<std::uint64_t>(n.count) * perAbscissa;
    if (progress && !progress->Advance(0, samples)) throw WorkCancelled();
    // A running integral streams a block of positions ahead of the loop, its steps on the sampling
    // threads; the file is then written in order on this thread, which asks it one position at a time.
    bool integral = false;
    for (FileCurve& curve : curves)
      if (curve.Integrated) {
        curve.Column = std::make_shared<const IntegralColumn>(curve, q.X.Min, q.X.Max, step,
                                                              static_cast<std::uint64_t>(n.count),
                                                              options.Threads ? options.Threads : SamplingThreads());
        integral = true;
      }
    RecordWriter out(fileName);
    for (const Real6 v : {q.X.Min, q.X.Max, step, Real6(static_cast<Extended>(perAbscissa - 1))}) out.Write(v);
    if (const unsigned threads = integral ? 1 : ThreadsFor(options, samples); threads > 1) {
      SampleRuns runs;
      runs.Rows = static_cast<std::uint64_t>(n.count);
      runs.Xmin = q.X.Min;
      runs.Xstep = step;
      if (single) {
        runs.Curve = curves.front().Function;
        runs.C = curves.front().C;
      } else {
        runs.PerRow = perAbscissa;
        runs.CurveList = &curves;
      }
      WriteInRuns(out, runs, options, threads);
    } else {
      Ticker ticker(progress, samples);
      if (single)
        WriteOneVariable(out, q, curves.front().Function, curves.front().C, step, ticker);
      else
        WriteCurveGroups(out, q, curves, step, ticker);
      ticker.Finish();
    }
    out.Commit();
    return;
  }
  const SurfaceEvaluator f = SurfaceAt(q.FunctionIndex, q.FunctionFormula);
  const auto [ny, rows] = CheckedSurface(q.X, q.Y);
  const std::uint64_t samples = static_cast<std::uint64_t>(rows.count) * static_cast<std::uint64_t>(ny);
  if (progress && !progress->Advance(0, samples)) throw WorkCancelled();
  RecordWriter out(fileName);
  for (const Real6 v : {q.X.Min, q.X.Max, q.X.Del, q.Y.Min, q.Y.Max, q.Y.Del}) out.Write(v);
  // A surface of X and Y terms (a catalogue entry or a typed formula) is evaluated a row at a time,
  // also on one thread.
  const std::unique_ptr<SurfaceRows> byRows = SurfaceRowsOf(f, q.FunctionCoefficients);
  if (const unsigned threads = ThreadsFor(options, samples); threads > 1 || byRows) {
    SampleRuns runs;
    runs.Rows = static_cast<std::uint64_t>(rows.count);
    runs.PerRow = static_cast<std::uint64_t>(ny);
    runs.Xmin = q.X.Min;
    runs.Xstep = q.X.Del;
    runs.Surface = f;
    runs.C = q.FunctionCoefficients;
    RowOrdinates(runs, q.Y.Min, q.Y.Del, runs.PerRow);
    if (byRows) {
      byRows->SetOrdinates(runs.Ys.data(), runs.Ys.size());
      runs.ByRows = byRows.get();
    }
    WriteInRuns(out, runs, options, threads);
  } else {
    Ticker ticker(progress, samples);
    WriteTwoVariables(out, q, f, ny, ticker);
    ticker.Finish();
  }
  out.Commit();
}

}  // namespace veltrana
