#include "core/format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kirnov {

namespace {

constexpr int kSourceDigits = 12;
constexpr int kMaxKeptDigits = 11;

// The decimal digits of a magnitude and its exponent: |x| = d1.d2d3... x 10^e.
struct DecimalDigits {
  std::string digits;
  int exponent = 0;
};

// Twelve significant digits of |x|; zero gives twelve zeros and exponent 0.
DecimalDigits sourceDigits(double x) {
  DecimalDigits result;
  if (x == 0) {
    result.digits.assign(kSourceDigits, '0');
    return result;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSourceDigits - 1, std::fabs(x));
  // buffer: d.dddddddddddde[+-]xx
  result.digits.push_back(buffer[0]);
  const char* p = buffer + 2;
  while (*p != 'e') result.digits.push_back(*p++);
  result.exponent = std::atoi(p + 1);
  return result;
}

// Keeps the first `keep` digits (at most 11), rounding halves away from
// zero on the first dropped digit. A carry out of the first digit gives "1"
// and raises the exponent. A negative keep leaves no digit at all.
DecimalDigits roundToKept(DecimalDigits source, int keep) {
  DecimalDigits kept;
  kept.exponent = source.exponent;
  if (keep < 0) return kept;
  if (keep > kMaxKeptDigits) keep = kMaxKeptDigits;
  kept.digits = source.digits.substr(0, static_cast<std::size_t>(keep));
  if (source.digits[static_cast<std::size_t>(keep)] < '5') return kept;
  int i = keep - 1;
  while (i >= 0 && kept.digits[static_cast<std::size_t>(i)] == '9') {
    kept.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i >= 0) {
    ++kept.digits[static_cast<std::size_t>(i)];
  } else {
    kept.digits.assign(1, '1');
    ++kept.exponent;
  }
  return kept;
}

// The digit at a position of the kept string, 0 beyond it.
char digitAt(const DecimalDigits& d, int position) {
  if (position < 0 || position >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(position)];
}

std::string padLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

bool allZero(const std::string& digits) {
  return digits.find_first_not_of('0') == std::string::npos;
}

}  // namespace

std::string formatScientific(double value, int width) {
  if (!std::isfinite(value)) return padLeft(kUndefinedText, width);
  int n = width - 6;
  if (n < 2) n = 2;
  if (n > kMaxKeptDigits) n = kMaxKeptDigits;
  DecimalDigits kept = roundToKept(sourceDigits(value), n);
  const bool zero = allZero(kept.digits);
  if (zero) kept.exponent = 0;

  std::string text;
  text.push_back(value < 0 && !zero ? '-' : ' ');
  text.push_back(digitAt(kept, 0));
  text.push_back('.');
  for (int i = 1; i < n; ++i) text.push_back(digitAt(kept, i));
  text.push_back('E');
  text.push_back(kept.exponent < 0 ? '-' : '+');
  const int magnitude = std::abs(kept.exponent);
  if (magnitude >= 100) text.push_back(static_cast<char>('0' + magnitude / 100));
  text.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  text.push_back(static_cast<char>('0' + magnitude % 10));
  return padLeft(text, width);
}

std::string formatFixed(double value, int width, int decimals) {
  if (!std::isfinite(value)) return padLeft(kUndefinedText, width);
  if (decimals < 0) decimals = 0;
  const DecimalDigits source = sourceDigits(value);
  const DecimalDigits kept = roundToKept(source, decimals + source.exponent + 1);
  const bool zero = kept.digits.empty() || allZero(kept.digits);

  std::string text;
  if (value < 0) text.push_back('-');
  if (zero || kept.exponent < 0) {
    text.push_back('0');
  } else {
    for (int i = 0; i <= kept.exponent; ++i) text.push_back(digitAt(kept, i));
  }
  if (decimals > 0) {
    text.push_back('.');
    for (int place = 1; place <= decimals; ++place) {
      // Decimal place p holds the digit of exponent -p, which is digit
      // number exponent + p of the kept string.
      text.push_back(zero ? '0' : digitAt(kept, kept.exponent + place));
    }
  }
  return padLeft(text, width);
}

std::string formatInteger(long value, int width) { return padLeft(std::to_string(value), width); }

}  // namespace kirnov
