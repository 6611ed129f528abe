// The words the warnings of a report share.
#pragma once

#include <string>

#include "model/model.h"
#include "questions/units.h"

namespace kirnov::questions {

// "element 3 (SMTH 90)", or "element 3" for an element without a tag.
std::string elementName(const SystemModel& system, int number);
// "1.5 psid", "10.34 kPa": a value in the report's units with its unit.
std::string quantityText(const Units& units, Quantity quantity, double programValue);

}  // namespace kirnov::questions
