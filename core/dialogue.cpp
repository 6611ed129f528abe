// Placeholder until this file is built.
#include "core/dialogue.h"

namespace kirnov {

bool anyNumber(double) { return true; }
bool positiveNumber(double v) { return v > 0; }
void promptNumberCleared(int, std::string_view, double&, const NumberCheck&) {}
void promptIntegerCleared(int, std::string_view, std::int16_t&, const std::function<bool(std::int16_t)>&) {}
void promptNumberFixed(int, std::string_view, int, double&, const NumberCheck&) {}
char askLetterMenuLine(std::string_view, const LetterCheck&) { return 0; }
char askLetterMenuLine(std::string_view, std::string_view) { return 0; }
char tryLetterMenuLine(std::string_view, std::string_view) { return 0; }
char askLetterFixedLine(int, std::string_view, std::string_view) { return 0; }
void pauseForEnter() {}
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

}  // namespace kirnov
