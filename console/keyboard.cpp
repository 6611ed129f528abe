#include "console/keyboard.h"

#include <string>

#include "console/console.h"

namespace kirnov {

namespace {

// The keyboard as a source of lines: the console's line editor. At the end
// of input the console ends the program, so this never reports an end.
class KeyboardSource : public LineSource {
 public:
  bool nextLine(std::string& line) override {
    line = readKeyboardLine();
    return true;
  }
};

KeyboardSource keyboardSource;
Reader keyboardReader(keyboardSource);

}  // namespace

Reader& keyboard() { return keyboardReader; }

void resetKeyboard() { keyboardReader.forget(); }

}  // namespace kirnov
