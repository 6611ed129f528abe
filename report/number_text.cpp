#include "report/number_text.h"

#include <charconv>

namespace kirnov::report {

std::string shortestText(double value) {
  // 32 characters hold the longest shortest form of a double, sign and
  // exponent included ("-2.2250738585072014e-308" is 24).
  char buffer[32];
  const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace kirnov::report
