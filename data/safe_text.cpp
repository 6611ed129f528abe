#include "data/safe_text.h"

#include <cstddef>

#include "model/ascii.h"
#include "model/utf8.h"

namespace kirnov {

namespace {

constexpr char kStandIn = '?';

// The code point of the valid sequence of `length` bytes at text[i].
char32_t codePointAt(std::string_view text, std::size_t i, std::size_t length) {
  static constexpr unsigned kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = static_cast<unsigned char>(text[i]) & kLeadBits[length];
  for (std::size_t k = 1; k < length; ++k)
    point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
  return point;
}

// Characters that are valid UTF-8 but must not reach a display: the C1
// controls (U+0080 to U+009F); the bidirectional controls, which reorder
// the text around them so that what is shown differs from what is there
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069); and the
// noncharacters (U+FDD0 to U+FDEF and the last two of every plane), which
// are never text.
bool isHidden(char32_t point) {
  return (point >= 0x80 && point <= 0x9F) || point == 0x061C || point == 0x200E ||
         point == 0x200F || (point >= 0x202A && point <= 0x202E) ||
         (point >= 0x2066 && point <= 0x2069) || (point >= 0xFDD0 && point <= 0xFDEF) ||
         (point & 0xFFFE) == 0xFFFE;
}

// Whether safe text keeps the character at text[i] or puts one stand-in
// for it; `length` is set to the bytes it takes either way (an invalid
// byte is one).
bool keeps(std::string_view text, std::size_t i, std::size_t& length) {
  const auto byte = static_cast<unsigned char>(text[i]);
  if (byte < 0x80) {
    length = 1;
    return isPrintableAscii(byte);
  }
  const std::size_t valid = utf8SequenceLength(text, i);
  length = valid == 0 ? 1 : valid;
  return valid != 0 && !isHidden(codePointAt(text, i, valid));
}

}  // namespace

std::string safeText(std::string_view text) {
  std::string safe;
  safe.reserve(text.size());
  for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
    if (keeps(text, i, length))
      safe.append(text.substr(i, length));
    else
      safe += kStandIn;
  }
  return safe;
}

bool isSafeText(std::string_view text) {
  for (std::size_t i = 0, length = 0; i < text.size(); i += length)
    if (!keeps(text, i, length)) return false;
  return true;
}

std::size_t characterCount(std::string_view safe) {
  std::size_t count = 0;
  for (const char c : safe)
    if (!isUtf8Continuation(static_cast<unsigned char>(c))) ++count;
  return count;
}

std::string_view firstCharacters(std::string_view safe, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t taken = 0; end < safe.size(); ++end) {
    if (isUtf8Continuation(static_cast<unsigned char>(safe[end]))) continue;
    if (taken++ == count) break;
  }
  return safe.substr(0, end);
}

std::string trimmedTag(std::string_view tag) {
  std::string safe = safeText(tag);
  safe.erase(safe.find_last_not_of(' ') + 1);
  return safe;
}

}  // namespace kirnov
