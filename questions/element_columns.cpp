#include "questions/element_columns.h"

#include <cmath>

namespace kirnov::questions {

const std::vector<ElementColumn>& elementColumns() {
  static const std::vector<ElementColumn> columns = {
      {"diameter", Quantity::length, &ElementFigures::diameter},
      {"length", Quantity::length, &ElementFigures::length},
      {"area", Quantity::area, &ElementFigures::area},
      {"velocity", Quantity::velocity, &ElementFigures::velocity},
      {"reynolds", std::nullopt, &ElementFigures::reynolds},
      {"loss_coefficient", std::nullopt, &ElementFigures::dropInDynamicPressures},
      {"friction_factor", std::nullopt, &ElementFigures::friction},
      {"drop", Quantity::pressureDrop, &ElementFigures::drop},
      {"pressure", Quantity::pressure, &ElementFigures::pressure},
  };
  return columns;
}

std::string columnKey(const ElementColumn& column, const Units& units) {
  return column.quantity ? keyOf(column.name, units, *column.quantity) : column.name;
}

std::optional<double> shownFigure(const ElementColumn& column, const ElementFigures& figures,
                                  const Units& units) {
  const std::optional<double>& value = figures.*column.value;
  if (!value || !column.quantity) return value;
  // A value beyond the doubles in the report's units is undefined there.
  const double shown = shownValue(units, *column.quantity, *value);
  if (!std::isfinite(shown)) return std::nullopt;
  return shown;
}

}  // namespace kirnov::questions
