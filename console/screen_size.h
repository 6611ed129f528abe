// The size of the virtual screen, which every part of the console and every
// screen lays itself out by, and the longest line the keyboard takes.
#pragma once

#include <cstddef>

namespace kirnov {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 25;
// The line of the questions asked at the foot of a screen (rerun, save,
// file name), above the last line.
inline constexpr int kQuestionLine = kScreenLines - 1;
// The longest line the keyboard takes: a screen that offers names to type
// offers none longer.
inline constexpr std::size_t kMaxTypedLine = 126;

}  // namespace kirnov
