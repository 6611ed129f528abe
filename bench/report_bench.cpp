// The report library's system curve of the 40-element chain, as
// `kirnov-report --curve 0.05:2:10000` computes it (compute only, no
// output): the yardstick of the Python module's System.curve
// (bench/python_bench.py times the two side by side).
//
// The report's work for one file of that chain at its own flow (the pass,
// the rule and fit-range checks and the warnings' texts: seven fit-range
// warnings for this chain), in US and SI units, beside the bare calculation
// pass of the same system: the ratio is what a report adds to its pass, and
// most of one Python compute() of the chain.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>

#include "calculation/pass.h"
#include "model/model.h"
#include "questions/file_reading.h"
#include "questions/file_report.h"
#include "questions/request.h"

namespace kirnov::bench {

namespace {

// The 40-element chain as the report reads it; none, with the benchmark
// skipped and the reason given, when it cannot be read.
std::optional<SystemModel> readChain40(benchmark::State& state) {
  SystemModel chain;
  if (const auto fault = questions::readReportedConfiguration(KIRNOV_CHAIN40_FILE, chain)) {
    state.SkipWithError(fault->message.c_str());
    return std::nullopt;
  }
  return chain;
}

void BM_ReportCurve40(benchmark::State& state) {
  const std::string file = KIRNOV_CHAIN40_FILE;
  const std::optional<SystemModel> chain = readChain40(state);
  if (!chain) return;
  questions::ReportRequest request;
  request.curve = questions::CurveRequest{0.05, 2, 10000};
  for (auto _ : state) {
    const questions::FileReport figures = questions::fileReport(file, *chain, request);
    benchmark::DoNotOptimize(figures.curve.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * request.curve->points);
}
BENCHMARK(BM_ReportCurve40)->Unit(benchmark::kMillisecond);

// Arg 0: US units, 1: SI.
void BM_ReportFile40(benchmark::State& state) {
  const std::string file = KIRNOV_CHAIN40_FILE;
  const std::optional<SystemModel> chain = readChain40(state);
  if (!chain) return;
  questions::ReportRequest request;
  request.units = state.range(0) == 0 ? questions::Units::us : questions::Units::si;
  std::size_t warnings = 0;
  for (auto _ : state) {
    const questions::FileReport figures = questions::fileReport(file, *chain, request);
    warnings = figures.warnings.size();
    benchmark::DoNotOptimize(figures.warnings.data());
    benchmark::ClobberMemory();
  }
  state.counters["warnings"] = static_cast<double>(warnings);
}
BENCHMARK(BM_ReportFile40)->Arg(0)->Arg(1);

// The yardstick: the pass alone, on a fresh copy of the system as the
// report takes one.
void BM_ReportFilePass40(benchmark::State& state) {
  const std::optional<SystemModel> chain = readChain40(state);
  if (!chain) return;
  for (auto _ : state) {
    SystemModel system = *chain;
    calculationPass(system);
    benchmark::DoNotOptimize(&system);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ReportFilePass40);

}  // namespace

}  // namespace kirnov::bench
