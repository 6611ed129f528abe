// Numbers typed with a unit on the screens. Each field is in the screen's
// unit of its quantity (in, in^2, lbm/s, psia, ...); a number followed by a
// unit of that quantity ("52.5 mm", "1 cP", "50gpm") is converted to it
// through the table of units, and one followed by a unit of another quantity
// ("1 ft" for a viscosity) is refused, so that its prompt asks again. Any
// other text behind a number keeps the rule of the bare numbers: after a
// blank it is not read, written against the number it makes no number.
#pragma once

#include <optional>

#include "calculation/kinds.h"
#include "console/dialogue.h"
#include "data/unit_table.h"
#include "model/model.h"

namespace kirnov {

// The quantity of a field on the screens, and the one that turns into it
// through the fluid's density (a volume flow into a mass flow, a head into
// a pressure difference, a kinematic viscosity into a viscosity).
struct FieldQuantity {
  std::optional<Dimension> dimension;  // none: a number without a unit
  std::optional<Dimension> throughDensity = std::nullopt;
};

// The quantity of an element's input field: a length or an area; an angle,
// a ratio, a loss coefficient or a Cv takes no unit.
FieldQuantity fieldQuantity(InputQuantity quantity);
inline constexpr FieldQuantity kViscosityField{Dimension::viscosity, Dimension::kinematicViscosity};
inline constexpr FieldQuantity kDensityField{Dimension::density};
inline constexpr FieldQuantity kMassFlowField{Dimension::massFlow, Dimension::volumeFlow};
inline constexpr FieldQuantity kInletPressureField{Dimension::absolutePressure};
inline constexpr FieldQuantity kPressureDropField{Dimension::pressure, Dimension::head};

// Reads a number for a field of the quantity from the keyboard. A unit
// through the density takes the system's density (lbm/in^3), as it stands
// when the number is read; without a system, or while its density is not
// above 0, such a unit is refused.
ReadStatus readFieldNumber(Reader& keyboard, const FieldQuantity& quantity,
                           const SystemModel* system, double& value);

// The prompt's rule with the reading of the field's quantity.
NumberCheck withUnits(NumberCheck accept, const FieldQuantity& quantity,
                      const SystemModel* system = nullptr);

}  // namespace kirnov
