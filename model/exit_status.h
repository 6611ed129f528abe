// Exit statuses of the program; the user guide lists them for scripts.
#pragma once

namespace kirnov {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFileFailure = 1;           // a file could not be created or written
inline constexpr int kExitInvalidConfiguration = 2;  // a configuration file that is not valid
inline constexpr int kExitEndOfInput = 3;            // the keyboard or standard input ended
inline constexpr int kExitUsage = 64;                // an argument the program does not take

}  // namespace kirnov
