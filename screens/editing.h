// Definition of a new system and every later change to it.
#pragma once

namespace kirnov {

void enterSystemParameters();  // fluid data, flow, inlet pressure, element count
void enterElements();          // kind menu and input screen of every element
void editMenu();               // review and edit loop, returns on accept
// Draws the review screen from page `page` (from 0; Enter alone turns the
// page and leaves it there); the item the answer chose.
int showInputReview(int& page);
void changeElementParameters();  // skippable prompts for element elemIndex
void deleteElement();
void addElement();
void solveFlowRate();  // mass flow for an allowed total pressure drop

}  // namespace kirnov
