#include "questions/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kirnov::questions {

std::string shortestText(double value) {
  // 32 characters hold the longest shortest form of a double, sign and
  // exponent included ("-2.2250738585072014e-308" is 24).
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double roundedToDigits(double value, int digits) {
  if (!std::isfinite(value) || value == 0) return value;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value);
  return std::strtod(buffer, nullptr);
}

std::string wholeText(double value) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", value);
  return buffer;
}

}  // namespace kirnov::questions
