// Writes the table of units, one unit a line, for the test that holds each
// factor to its exact definition and each spelling to the man page: the
// quantity, the symbol, the factor and the offset in hexadecimal (exact),
// whether it is a gauge unit, and its spellings, separated by tabs.
#include <cstdio>

#include "data/unit_table.h"

int main() {
  for (const kirnov::Unit& unit : kirnov::unitTable())
    std::printf("%s\t%s\t%a\t%a\t%d\t%s\n", kirnov::dimensionWords(unit.dimension), unit.symbol,
                unit.perProgramUnit, unit.offset, unit.gauge ? 1 : 0, unit.spellings);
  return 0;
}
