// Definition of a new system and every later change to it.
#pragma once

#include "screens/session.h"

namespace kirnov {

void enterSystemParameters(Session& session);  // fluid data, flow, inlet pressure, element count
void enterElements(Session& session);          // kind menu and input screen of every element
void editMenu(Session& session);               // review and edit loop, returns on accept
// Draws the review screen from page `page` (from 0; Enter alone turns the
// page and leaves it there); the item the answer chose.
int showInputReview(Session& session, int& page);
void changeElementParameters(Session& session);  // skippable prompts for element elemIndex
void deleteElement(Session& session);
void addElement(Session& session);
void solveFlowRate(Session& session);  // mass flow for an allowed total pressure drop

}  // namespace kirnov
