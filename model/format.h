// The number formats of every screen and file. A value is first written with
// 12 significant digits, then rounded (halves away from zero) to the digits
// the format keeps, at most 11. A value that is not finite, as an element
// whose formula is undefined leaves, is written as a marker that fits its
// field (undefinedMarker), so that a row keeps its columns.
#pragma once

#include <string>

namespace kirnov {

inline constexpr const char* kUndefinedText = "UNDEFINED";

// The undefined marker for a field of the width: kUndefinedText where it
// fits, "UNDEF" in 5 to 8 columns, "UND" in fewer; right-aligned.
std::string undefinedMarker(int width);

// Sign place, d.ddd, "E", exponent sign and two digits (three when needed);
// n = width - 6 significant digits, 2 <= n <= 11; padded left to width.
std::string formatScientific(double value, int width);
// Optional "-", integer part, "." and exactly decimals digits; padded left
// to width, never cut.
std::string formatFixed(double value, int width, int decimals);
// Decimal digits with "-" for a negative value, padded left to width.
std::string formatInteger(long value, int width);
// The last two digits of a whole number as two digits: 2026 gives "26",
// 4 gives "04" (a date's month, day or year).
std::string twoDigits(int value);

}  // namespace kirnov
