// SPDX-License-Identifier: GPL-2.0-or-later
// A degree-3 polynomial sampled 10 million times into a file on one thread, against a bare loop
// that does only the same arithmetic: the same x walk, the same powers and partial sums each held
// as a Real6, the same rounding, no function table, no file. The ratio is what the writer adds to
// the arithmetic that every sample needs.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "BenchFolder.h"
#include "core/Real6.h"
#include "samplefile/SampleFileWriter.h"

namespace {

using namespace veltrana;

// Y = 1 - 0.5 x + 0.25 x^2 + 0.125 x^3 from -125 to 125 by a typed step of 1e-4 (the file steps by
// a quarter of it): 10000001 samples.
SampleRequest Polynomial() {
  SampleRequest q;
  q.Layout = Page::XY;
  q.FunctionIndex = 0;
  q.FunctionCoefficients = {Real6(3.0L), Real6(1.0L), Real6(-0.5L), Real6(0.25L), Real6(0.125L)};
  q.X = {Real6(-125.0L), Real6(125.0L), Real6(1e-4L)};
  return q;
}

// The writer's arithmetic alone: S = B, p = 1; three times p = p x, S = S + c p, each held.
double BareLoop(const SampleRequest& q) {
  const Coefficients& c = q.FunctionCoefficients;
  const Real6 step(q.X.Del * 0.25L);
  const Extended limit = q.X.Max + step;
  double sum = 0;
  Real6 x = q.X.Min;
  do {
    Real6 s = c[1];
    Real6 p(1.0L);
    for (int k = 1; k <= 3; ++k) {
      p = Real6(p * x);
      s = Real6(s + c[k + 1] * p);
    }
    sum += s.Value();
    x = Real6(x + step);
  } while (x <= limit);
  return sum;
}

void BM_PolynomialBareLoop(benchmark::State& state) {
  const SampleRequest q = Polynomial();
  for (auto _ : state) benchmark::DoNotOptimize(BareLoop(q));
}
BENCHMARK(BM_PolynomialBareLoop)->Unit(benchmark::kMillisecond);

void BM_PolynomialFile(benchmark::State& state) {
  const bench::BenchFolder folder("veltrana-polynomial");
  const std::string path = folder.File("FN1001.rlt");
  const SampleRequest q = Polynomial();
  for (auto _ : state) WriteSampleFile(path, q, {.Threads = 1});
}
BENCHMARK(BM_PolynomialFile)->Unit(benchmark::kMillisecond);

// Seconds of processor time this process has used: the file's time without the wait for the disk.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Both in turn in every iteration, so the ratio is taken under the same load; the goal is 1.15.
// The elapsed time of the file includes the save routine's wait for the disk to hold it.
void BM_PolynomialFileOverBareLoop(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const bench::BenchFolder folder("veltrana-polynomial");
  const std::string path = folder.File("FN1001.rlt");
  const SampleRequest q = Polynomial();
  std::chrono::duration<double> bare{}, file{};
  double bareCpu = 0, fileCpu = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = ProcessSeconds();
    benchmark::DoNotOptimize(BareLoop(q));
    const auto t1 = Clock::now();
    const double c1 = ProcessSeconds();
    WriteSampleFile(path, q, {.Threads = 1});
    const auto t2 = Clock::now();
    const double c2 = ProcessSeconds();
    bare += t1 - t0;
    file += t2 - t1;
    bareCpu += c1 - c0;
    fileCpu += c2 - c1;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["bare_ms"] = 1000 * bare.count() / n;
  state.counters["file_ms"] = 1000 * file.count() / n;
  state.counters["ratio"] = file.count() / bare.count();
  state.counters["cpu_ratio"] = fileCpu / bareCpu;
}
BENCHMARK(BM_PolynomialFileOverBareLoop)->Unit(benchmark::kMillisecond);

}  // namespace
