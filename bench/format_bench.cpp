// Cost of the number formats: every screen line and file line of a results
// table goes through them, about a dozen numbers per element row.
#include <benchmark/benchmark.h>

#include <array>
#include <limits>

#include "model/format.h"

namespace {

// Values of the sizes a results table holds: diameters, Reynolds numbers,
// drops, pressures, a negative and a zero.
constexpr std::array<double, 8> kValues = {1.049, 0.0361,   -2.5,   9.996,
                                           0.0,   123456.7, 14.695, 3.2e-7};

void BM_FormatScientific(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kirnov::formatScientific(kValues[i], width));
    i = (i + 1) % kValues.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatScientific)->Arg(8)->Arg(12)->Arg(17);

void BM_FormatFixed(benchmark::State& state) {
  const int decimals = static_cast<int>(state.range(0));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kirnov::formatFixed(kValues[i], 7, decimals));
    i = (i + 1) % kValues.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatFixed)->Arg(1)->Arg(4);

void BM_FormatInteger(benchmark::State& state) {
  long value = -40;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kirnov::formatInteger(value, 12));
    value = value == 40 ? -40 : value + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatInteger);

// A not-finite value takes the short way out.
void BM_FormatUndefined(benchmark::State& state) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (auto _ : state) benchmark::DoNotOptimize(kirnov::formatScientific(nan, 9));
}
BENCHMARK(BM_FormatUndefined);

}  // namespace
