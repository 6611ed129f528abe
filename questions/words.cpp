#include "questions/words.h"

#include <charconv>
#include <cmath>

#include "data/safe_text.h"
#include "questions/number_text.h"

namespace kirnov::questions {

std::string elementName(const SystemModel& system, int number) {
  const std::string tag = trimmedTag(system.elements[static_cast<std::size_t>(number)].tag);
  char digits[12];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
  std::string name = "element ";
  name.reserve(name.size() + static_cast<std::size_t>(written.ptr - digits) + tag.size() + 3);
  name.append(digits, written.ptr);
  if (!tag.empty()) {
    name += " (";
    name += tag;
    name += ')';
  }
  return name;
}

std::string quantityText(const Units& units, Quantity quantity, double programValue) {
  const double shown = shownValue(units, quantity, programValue);
  return (std::isfinite(shown) ? shortestText(shown) : std::string("undefined")) + " " +
         unitText(units, quantity);
}

}  // namespace kirnov::questions
