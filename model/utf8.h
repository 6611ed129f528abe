// UTF-8 as the tools meet it in tags: where one character's bytes end, so
// that a character, however many bytes it takes, counts once and is shown
// in one cell.
#pragma once

#include <cstddef>
#include <string_view>

namespace kirnov {

inline bool isUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence of two to four bytes at text[i], 0
// when there is none (ASCII, or a byte that begins no valid sequence).
// Overlong forms, surrogates and code points beyond U+10FFFF are invalid.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i);

}  // namespace kirnov
