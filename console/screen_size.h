// The size of the virtual screen, which every part of the console and every
// screen lays itself out by.
#pragma once

namespace kirnov {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 25;
// The line of the questions asked at the foot of a screen (rerun, save,
// file name), above the last line.
inline constexpr int kQuestionLine = kScreenLines - 1;

}  // namespace kirnov
