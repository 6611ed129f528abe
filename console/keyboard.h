// The keyboard as a reader: the console's typed lines, read with the same
// primitives as the configuration files.
#pragma once

#include "model/reader.h"

namespace kirnov {

// The reader of the keyboard (the console's line input).
Reader& keyboard();
// Forgets any partly read keyboard line (the test console starts afresh).
void resetKeyboard();

}  // namespace kirnov
