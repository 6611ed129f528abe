// fitting_table: every fitting name's loss coefficient by every method that
// holds it, over schedule 40 pipe from NPS 1/2 to 24 and Reynolds numbers
// from 1e3 to 1e7, as CSV on standard output (method,name,nps,bore,re,k).
// A pair a method refuses at a size is left out. The fittings' check
// against the fluids library reads it.
#include <cstdio>

#include "calculation/fittings.h"

namespace {

struct Schedule40 {
  double nps;
  double bore;  // inches, ASME B36.10M
};

constexpr Schedule40 kSizes[] = {
    {0.5, 0.622}, {0.75, 0.824}, {1, 1.049},   {1.25, 1.380}, {1.5, 1.610},
    {2, 2.067},   {2.5, 2.469},  {3, 3.068},   {4, 4.026},    {5, 5.047},
    {6, 6.065},   {8, 7.981},    {10, 10.020}, {12, 11.938},  {14, 13.124},
    {16, 15.000}, {18, 16.876},  {20, 18.812}, {24, 22.624},
};

constexpr double kReynolds[] = {1e3, 1e4, 1e5, 1e6, 1e7};

}  // namespace

int main() {
  using namespace kirnov;
  std::printf("method,name,nps,bore,re,k\n");
  for (const std::string& name : fittingNames())
    for (FittingMethod method : fittingMethodsHaving(name))
      for (const Schedule40& size : kSizes)
        for (double re : kReynolds) {
          const FittingLoss loss =
              fittingLossCoefficient(name, method, {size.nps, size.bore, size.bore}, re);
          if (!loss.coefficient) continue;
          std::printf("%s,%s,%.4g,%.4f,%.1e,%.9g\n", fittingMethodName(method).data(), name.c_str(),
                      size.nps, size.bore, re, *loss.coefficient);
        }
  return 0;
}
