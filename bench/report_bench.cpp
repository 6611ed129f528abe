// The report library's system curve of the 40-element chain, as
// `kirnov-report --curve 0.05:2:10000` computes it (compute only, no
// output): the yardstick of the Python module's System.curve
// (bench/python_bench.py times the two side by side).
#include <benchmark/benchmark.h>

#include <string>

#include "report/file_io.h"
#include "report/report_data.h"
#include "report/request.h"

namespace kirnov::bench {

namespace {

void BM_ReportCurve40(benchmark::State& state) {
  const std::string file = KIRNOV_CHAIN40_FILE;
  const report::ReadConfiguration read = report::readReportedConfiguration(file);
  if (!read.system) {
    state.SkipWithError(read.message.c_str());
    return;
  }
  report::ReportRequest request;
  request.curve = report::CurveRequest{0.05, 2, 10000};
  for (auto _ : state) {
    const report::FileReport figures = report::fileReport(file, *read.system, request);
    benchmark::DoNotOptimize(figures.curve.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * request.curve->points);
}
BENCHMARK(BM_ReportCurve40)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kirnov::bench
