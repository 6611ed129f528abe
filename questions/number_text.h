// Numbers of the machine-readable forms at full precision, and the
// rounded numbers of the questions' words.
#pragma once

#include <string>

namespace kirnov::questions {

// The shortest text that reads back as the same double ("0.1", "1e-05",
// "22736.42095226136"). For a finite value only: callers leave an undefined
// value empty or null.
std::string shortestText(double value);

// The double nearest the value rounded to so many significant digits: a
// value converted from another scale reads as the round number it came
// from (20 C is 68 F, not the binary neighbour of 68).
double roundedToDigits(double value, int digits);

// A finite value rounded to a whole number, written without an exponent
// ("14504", "100000").
std::string wholeText(double value);

}  // namespace kirnov::questions
