// Text taken from a configuration file or the command line, made safe to
// show: nothing of it may reach a terminal as a control.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kirnov {

// What safe text holds none of, as a message names it.
inline constexpr char kUnsafeCharacterWords[] =
    "a control character, a bidirectional control, a noncharacter or a byte that is not UTF-8";

// The text with every control character (C0, DEL and the C1 range), every
// bidirectional control, every noncharacter and every byte that is not part
// of a valid UTF-8 sequence replaced by "?". Printable ASCII and other valid
// UTF-8 characters are kept.
std::string safeText(std::string_view text);

// Whether safeText keeps the text as it is: text that may be saved and
// shown as it stands. A caller that makes text itself refuses what is not.
bool isSafeText(std::string_view text);

// The characters of a safe text: each UTF-8 sequence counts one.
std::size_t characterCount(std::string_view safe);
// The first `count` characters of a safe text, all of it when it is shorter.
std::string_view firstCharacters(std::string_view safe, std::size_t count);

// A tag as the machine-readable forms give it: safe, without trailing blanks.
std::string trimmedTag(std::string_view tag);

}  // namespace kirnov
