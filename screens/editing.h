// Definition of a new system and every later change to it.
#pragma once

#include "console/dialogue.h"
#include "screens/session.h"

namespace kirnov {

// Each screen gives back why it was left unanswered, if it was: the end of
// input, or a back-out from a screen opened from the review menu, which
// the menu takes (the model back as it was) and no other screen sees.

// fluid data, flow, inlet pressure, element count
[[nodiscard]] Asked enterSystemParameters(Session& session);
// kind menu and input screen of every element
[[nodiscard]] Asked enterElements(Session& session);
// review and edit loop, done on accept; left unanswered only at the end of input
[[nodiscard]] Asked editMenu(Session& session);
// Draws the review screen from page `page` (from 0; Enter alone turns the
// page and leaves it there); `item` is the item the answer chose.
[[nodiscard]] Asked showInputReview(Session& session, int& page, int& item);
// skippable prompts for the element of slot session.elementSlot
[[nodiscard]] Asked changeElementParameters(Session& session);
[[nodiscard]] Asked deleteElement(Session& session);
[[nodiscard]] Asked addElement(Session& session);
// mass flow for an allowed total pressure drop
[[nodiscard]] Asked solveFlowRate(Session& session);

}  // namespace kirnov
