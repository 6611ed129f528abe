// Text taken from a configuration file or the command line, made safe to
// show: nothing of it may reach a terminal as a control.
#pragma once

#include <string>
#include <string_view>

namespace kirnov {

// The text with every control character (C0, DEL and the C1 range), every
// bidirectional control, every noncharacter and every byte that is not part
// of a valid UTF-8 sequence replaced by "?". Printable ASCII and other valid
// UTF-8 characters are kept.
std::string safeText(std::string_view text);

// A tag as the machine-readable forms give it: safe, without trailing blanks.
std::string trimmedTag(std::string_view tag);

}  // namespace kirnov
