#include "screens/element_screens.h"

#include <string>

#include "console/console.h"
#include "console/dialogue.h"
#include "data/kind_records.h"

namespace kirnov {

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
