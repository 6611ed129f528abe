#include "screens/element_screens.h"

#include <array>
#include <cstddef>
#include <string>

#include "console/console.h"
#include "console/dialogue.h"
#include "data/kind_records.h"

namespace kirnov {

namespace {

constexpr std::array<ElementScreens, kKindCount> kScreens = {{
    {'A', frictionScreen, changeEachField},
    {'B', miterBendScreen, changeEachField},
    {'C', smoothBendScreen, changeEachField},
    {'D', expansionScreen, changeEachField},
    {'E', contractionScreen, changeContraction},
    {'F', entranceScreen, changeEachField},
    {'G', filterScreen, changeEachField},
    {'H', valveScreen, changeEachField},
    {'I', orificeScreen, changeOrifice},
    {'J', gradualExpansionScreen, changeEachField},
    {'K', userLossScreen, changeEachField},
}};

// The rows stand in the order of the kind table, one for every kind.
constexpr bool rowsInKindOrder() {
  for (std::size_t i = 0; i < kScreens.size(); ++i)
    if (kScreens[i].letter != static_cast<char>('A' + i)) return false;
  return true;
}
static_assert(rowsInKindOrder());

}  // namespace

const ElementScreens& screensFor(const ElementKind& kind) {
  return kScreens[static_cast<std::size_t>(kind.letter - 'A')];
}

Asked askKindLetter(Session& session, std::string_view heading, std::string_view question,
                    char& letter) {
  session.console.clearScreen();
  session.console.writeLineEnd();
  session.console.writeLine(heading);
  session.console.writeLine("      ENTER THE TYPE OF PRESSURE LOSS ");
  for (const ElementKind& kind : elementKinds())
    session.console.writeLine("        " + kindTitle(kind));
  session.console.writeLineEnd();
  return askLetterMenuLine(
      session.console, question, [](char answer) { return findKind(answer) != nullptr; }, letter);
}

}  // namespace kirnov
