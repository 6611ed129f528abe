// Plain ASCII, the one character set of the screens and the files: the
// upper case of a letter, and the bytes that may be shown as they are.
#pragma once

#include <string>

namespace kirnov {

// A letter a-z as A-Z; every other byte as it is.
inline char asciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string asciiUpper(std::string text) {
  for (char& c : text) c = asciiUpper(c);
  return text;
}

// A byte of printable ASCII, blank included: nothing else reaches a terminal
// as it is.
inline bool isPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7f; }

}  // namespace kirnov
