#include "model/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace kirnov {

namespace {

constexpr int kSourceDigits = 12;
constexpr int kMaxKeptDigits = 11;

// The decimal digits of a magnitude and its exponent: |x| = d1.d2d3... x 10^e.
struct DecimalDigits {
  std::array<char, kSourceDigits> digits{};
  int count = 0;
  int exponent = 0;

  // The digit at a position, 0 beyond the digits kept.
  char at(int position) const {
    return position >= 0 && position < count ? digits[static_cast<std::size_t>(position)] : '0';
  }
  bool allZero() const {
    for (int i = 0; i < count; ++i)
      if (digits[static_cast<std::size_t>(i)] != '0') return false;
    return true;
  }
};

// Twelve significant digits of |x|, correctly rounded; zero gives twelve
// zeros and exponent 0. The text of std::to_chars is d.ddddddddddde[+-]xx.
DecimalDigits sourceDigits(double x) {
  DecimalDigits result;
  result.count = kSourceDigits;
  if (x == 0) {
    result.digits.fill('0');
    return result;
  }
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), std::fabs(x),
                                     std::chars_format::scientific, kSourceDigits - 1);
  const char* p = text.data();
  result.digits[0] = *p;
  p += 2;  // the point
  for (std::size_t i = 1; i < kSourceDigits; ++i) result.digits[i] = *p++;
  ++p;  // the 'e'
  const bool negative = *p == '-';
  ++p;  // the exponent's sign
  std::from_chars(p, written.ptr, result.exponent);
  if (negative) result.exponent = -result.exponent;
  return result;
}

// Keeps the first `keep` digits (at most 11), rounding halves away from
// zero on the first dropped digit. A carry out of the first digit gives "1"
// and raises the exponent. A negative keep leaves no digit at all.
DecimalDigits roundToKept(const DecimalDigits& source, int keep) {
  DecimalDigits kept;
  kept.exponent = source.exponent;
  if (keep < 0) return kept;
  if (keep > kMaxKeptDigits) keep = kMaxKeptDigits;
  kept.digits = source.digits;
  kept.count = keep;
  if (source.digits[static_cast<std::size_t>(keep)] < '5') return kept;
  int i = keep - 1;
  while (i >= 0 && kept.digits[static_cast<std::size_t>(i)] == '9') {
    kept.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i >= 0) {
    ++kept.digits[static_cast<std::size_t>(i)];
  } else {
    kept.digits[0] = '1';
    kept.count = 1;
    ++kept.exponent;
  }
  return kept;
}

// The text right-aligned in width: the blanks go in front of it.
std::string padded(const char* begin, const char* end, int width) {
  const auto length = static_cast<int>(end - begin);
  std::string text;
  text.reserve(static_cast<std::size_t>(std::max(width, length)));
  if (length < width) text.append(static_cast<std::size_t>(width - length), ' ');
  text.append(begin, end);
  return text;
}

std::string padded(std::string_view text, int width) {
  return padded(text.data(), text.data() + text.size(), width);
}

}  // namespace

std::string undefinedMarker(int width) {
  const std::string_view marker = width >= 9 ? kUndefinedText : width >= 5 ? "UNDEF" : "UND";
  return padded(marker, width);
}

std::string formatScientific(double value, int width) {
  if (!std::isfinite(value)) return undefinedMarker(width);
  int n = width - 6;
  if (n < 2) n = 2;
  if (n > kMaxKeptDigits) n = kMaxKeptDigits;
  DecimalDigits kept = roundToKept(sourceDigits(value), n);
  const bool zero = kept.allZero();
  if (zero) kept.exponent = 0;

  // Sign, n digits, point, E, exponent sign and up to three digits.
  std::array<char, 2 + kMaxKeptDigits + 5> text{};
  char* p = text.data();
  *p++ = value < 0 && !zero ? '-' : ' ';
  *p++ = kept.at(0);
  *p++ = '.';
  for (int i = 1; i < n; ++i) *p++ = kept.at(i);
  *p++ = 'E';
  *p++ = kept.exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(kept.exponent);
  if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
  *p++ = static_cast<char>('0' + magnitude / 10 % 10);
  *p++ = static_cast<char>('0' + magnitude % 10);
  return padded(text.data(), p, width);
}

std::string formatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return undefinedMarker(width);
  if (decimals < 0) decimals = 0;
  const DecimalDigits source = sourceDigits(value);
  const DecimalDigits kept = roundToKept(source, decimals + source.exponent + 1);
  const bool zero = kept.count == 0 || kept.allZero();
  const int integerDigits = zero || kept.exponent < 0 ? 1 : kept.exponent + 1;

  std::string text;
  text.reserve(static_cast<std::size_t>(2 + integerDigits + decimals));
  if (value < 0) text.push_back('-');
  if (zero || kept.exponent < 0) {
    text.push_back('0');
  } else {
    for (int i = 0; i <= kept.exponent; ++i) text.push_back(kept.at(i));
  }
  if (decimals > 0) {
    text.push_back('.');
    for (int place = 1; place <= decimals; ++place) {
      // Decimal place p holds the digit of exponent -p, which is digit
      // number exponent + p of the kept digits.
      text.push_back(zero ? '0' : kept.at(kept.exponent + place));
    }
  }
  return padded(text, width);
}

std::string formatInteger(long value, int width) {
  std::array<char, 24> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return padded(text.data(), written.ptr, width);
}

std::string twoDigits(int value) {
  value = (value % 100 + 100) % 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace kirnov
