#include "drawing/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kirnov {
namespace {

// More ticks than this would only come of an error; it bounds every loop.
constexpr int kMostTicks = 100;

// The smallest of 1, 2, 5 times a power of ten that is at least `raw`.
double niceStep(double raw) {
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (double multiple : {1.0, 2.0, 5.0}) {
    if (multiple * magnitude >= raw * (1 - 1e-12)) return multiple * magnitude;
  }
  return 10 * magnitude;
}

// The range the ticks are laid over: finite, ordered and of a width that
// doubles can tell apart at these magnitudes.
void settleRange(double& low, double& high) {
  if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(high - low)) {
    low = 0;
    high = 1;
    return;
  }
  if (high < low) std::swap(low, high);
  const double magnitude = std::max(std::fabs(low), std::fabs(high));
  if (high - low <= magnitude * 1e-9) {
    const double middle = low / 2 + high / 2;
    const double half = middle == 0 ? 1 : std::fabs(middle) * 0.1;
    low = middle - half;
    high = middle + half;
  }
}

std::vector<double> ticksOver(double first, double last, double step) {
  std::vector<double> ticks;
  const double firstIndex = std::ceil(first / step - 1e-9);
  const double lastIndex = std::floor(last / step + 1e-9);
  for (double index = firstIndex; index <= lastIndex && ticks.size() < kMostTicks; ++index) {
    const double tick = index * step;
    ticks.push_back(std::fabs(tick) < step * 1e-9 ? 0.0 : tick);
  }
  return ticks;
}

AxisScale axisOver(double low, double high, int ticks, bool expand) {
  settleRange(low, high);
  AxisScale axis;
  axis.step = niceStep((high - low) / std::clamp(ticks, 1, kMostTicks / 2));
  if (expand) {
    low = std::floor(low / axis.step + 1e-9) * axis.step;
    high = std::ceil(high / axis.step - 1e-9) * axis.step;
  }
  axis.low = low;
  axis.high = high;
  axis.ticks = ticksOver(low, high, axis.step);
  return axis;
}

std::string printed(const char* format, int precision, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, precision, value);
  return text;
}

}  // namespace

AxisScale expandedAxis(double low, double high, int ticks) {
  return axisOver(low, high, ticks, true);
}
AxisScale fixedAxis(double low, double high, int ticks) {
  return axisOver(low, high, ticks, false);
}

std::string tickText(double value, double step) {
  if (!std::isfinite(value)) return "";
  if (std::fabs(value) < step * 1e-9) value = 0;
  const int stepExponent = static_cast<int>(std::floor(std::log10(step) + 1e-9));
  const int decimals = std::max(0, -stepExponent);
  if (decimals <= 6 && std::fabs(value) < 1e7) return printed("%.*f", decimals, value);
  const int valueExponent =
      value == 0 ? stepExponent : static_cast<int>(std::floor(std::log10(std::fabs(value))));
  return printed("%.*e", std::clamp(valueExponent - stepExponent, 0, 15), value);
}

std::string labelNumber(double value, int digits) {
  if (!std::isfinite(value)) return "undefined";
  if (value == 0) return "0";
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e6 || magnitude < 1e-4) return printed("%.*e", digits - 1, value);
  const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
  const int decimals = std::max(0, digits - 1 - exponent);
  std::string text = printed("%.*f", decimals, value);
  // "12.50" says no more than "12.5": the trailing zeros of a decimal go.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace kirnov
