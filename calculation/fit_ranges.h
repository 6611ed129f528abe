// Where the correlations of the element kinds stop describing the element:
// one table of ranges, beside the kind table, each with the figure of how
// far off the fit is there (the accuracy document gives the same figures,
// and a test holds the two together). Every place that shows a result
// (the results table, the report tool and its pages) warns from this table.
#pragma once

#include <string>
#include <vector>

#include "calculation/calculation.h"
#include "calculation/kinds.h"
#include "model/model.h"

namespace kirnov {

// One range: for the kinds listed, the quantity of an element and its
// results, and the spans of it where the fit is no longer to be trusted.
struct FitRange {
  const char* key;    // short name of the warning, e.g. "transitional_flow"
  const char* kinds;  // the kind letters it applies to; "" for every kind
  const char* quantity;
  // The quantity of the computed element; NaN where it has none.
  double (*value)(const FluidState& fluid, const Element& element);
  std::vector<FieldRule> warnedSpans;  // a value inside any of them is warned of
  // What the warning says after the quantity and its value: the consequence,
  // with the accuracy figure behind it, and what to use instead.
  const char* consequence;
};

// The table, in the order in which an element's warnings are listed.
const std::vector<FitRange>& fitRanges();

// One warning of one element.
struct FitWarning {
  int element;  // 1..elementCount
  const FitRange* range;
  double value;
};

// The warnings of a computed system, in flow order and in table order for
// each element. An element whose drop is undefined has none (its results
// name it as undefined already).
std::vector<FitWarning> fitWarnings(const SystemModel& system);

// The warning in words, without the element: "Re 2500 in 2000 to 4000:
// friction uncertain by a factor of 2". At most kFitTextLength characters,
// so that it fits one screen line behind "  EL# 40: ".
std::string fitWarningText(const FitWarning& warning);
inline constexpr std::size_t kFitTextLength = 69;

// The sudden expansion's loss coefficient (kind D) at a cone's diameter
// ratio, on the same inlet velocity: the most a cone should charge.
double suddenExpansionLimit(const Element& cone);

}  // namespace kirnov
