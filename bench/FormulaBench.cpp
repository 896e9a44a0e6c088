// SPDX-License-Identifier: GPL-2.0-or-later
// Typed formulas against the catalogue: writing 10 million samples of the formula A*sin(B*X+C)
// next to the same samples of the entry "Y=Asin(BX+C) " (the formula should cost at most 1.03
// times as much), and a file of ten curves next to its ten one-curve files written one after
// another (at most 1.2 times their sum). The argument is the number of threads; 0 is the writer's
// own choice. Run under a quiet machine, or compare the per_sample counters of several repeats.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "BenchFolder.h"
#include "engine/DiagramCurves.h"
#include "engine/Parameters.h"
#include "engine/SampleRequests.h"
#include "functions/ListFunctions.h"

namespace {

using namespace veltrana;

// -125 to 125 by a typed step of 1e-4: 10 million samples of one curve.
WorkingParameters Sine(bool typed) {
  WorkingParameters p = DefaultParameters();
  p.CurveIndex = typed ? kCurveFormulaIndex : 6;
  p.CurveFormula = CompileFormula("A*sin(B*X+C)", FormulaVariables::X);
  p.CurveCoefficients = {Real6(1.0L), Real6(1.0L), Real6(0.0L)};
  p.SampleX = {Real6(-125.0L), Real6(125.0L), Real6(1e-4L)};
  return p;
}

constexpr std::int64_t kTenMillion = 10000002;  // the samples of Sine(): 4 * 250 / 1e-4 + 2

void SetPerSample(benchmark::State& state, std::int64_t samples) {
  state.SetItemsProcessed(state.iterations() * samples);
  state.counters["per_sample"] = benchmark::Counter(
      static_cast<double>(samples), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

unsigned Threads(const benchmark::State& state) {
  return state.range(0) ? static_cast<unsigned>(state.range(0)) : SamplingThreads();
}

void WriteSine(benchmark::State& state, bool typed) {
  const bench::BenchFolder folder("veltrana-formula-bench");
  const WorkingParameters p = Sine(typed);
  const unsigned threads = Threads(state);
  state.counters["threads"] = threads;
  for (auto _ : state) WriteSampleFile(Page::XY, folder.File("sine.rlt"), p, {.Threads = threads});
  SetPerSample(state, kTenMillion);
}

void BM_CatalogueSine(benchmark::State& state) { WriteSine(state, false); }
void BM_FormulaSine(benchmark::State& state) { WriteSine(state, true); }
BENCHMARK(BM_CatalogueSine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormulaSine)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten curves over -12.5 to 12.5 (1 million abscissas): five catalogue sines and five typed
// formulas, each with its own coefficients.
std::vector<DiagramCurve> TenCurves() {
  std::vector<DiagramCurve> curves;
  const auto formula = CompileFormula("A*cos(B*X)+C*X", FormulaVariables::X);
  for (int i = 0; i < 10; ++i) {
    DiagramCurve c;
    c.Index = i % 2 == 0 ? std::uint8_t{6} : static_cast<std::uint8_t>(kCurveFormulaIndex);
    c.TypedFormula = formula;
    c.C = {Real6(1.0L + i), Real6(0.5L + i * 0.25L), Real6(0.1L * i)};
    curves.push_back(c);
  }
  return curves;
}

WorkingParameters TenCurveRange() {
  WorkingParameters p = DefaultParameters();
  p.SampleX = {Real6(-12.5L), Real6(12.5L), Real6(1e-4L)};
  return p;
}

void BM_TenCurveFile(benchmark::State& state) {
  const bench::BenchFolder folder("veltrana-formula-bench");
  WorkingParameters p = TenCurveRange();
  const CurveDiagram d{TenCurves()};
  const unsigned threads = Threads(state);
  state.counters["threads"] = threads;
  for (auto _ : state) WriteSampleFile(Page::XY, folder.File("ten.rlt"), p, d, {.Threads = threads});
  SetPerSample(state, 10 * 1000002);
}

void BM_TenOneCurveFiles(benchmark::State& state) {
  const bench::BenchFolder folder("veltrana-formula-bench");
  const std::vector<DiagramCurve> curves = TenCurves();
  std::vector<WorkingParameters> each;
  for (const DiagramCurve& c : curves) {
    WorkingParameters p = TenCurveRange();
    p.CurveIndex = c.Index;
    p.CurveFormula = c.TypedFormula;
    p.CurveCoefficients = c.C;
    each.push_back(p);
  }
  const unsigned threads = Threads(state);
  state.counters["threads"] = threads;
  for (auto _ : state)
    for (std::size_t i = 0; i < each.size(); ++i)
      WriteSampleFile(Page::XY, folder.File("one" + std::to_string(i) + ".rlt"), each[i], {.Threads = threads});
  SetPerSample(state, 10 * 1000002);
}
BENCHMARK(BM_TenCurveFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TenOneCurveFiles)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
