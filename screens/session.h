// The session of the interactive program: everything its screens share from
// the start to the exit, made once by the driver and handed by reference to
// every screen. The calculation never sees it: it is handed the model (or a
// copy) as a value.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "console/console.h"
#include "model/model.h"

namespace kirnov {

// The results table last shown, and the page of it on the screen (from 0).
struct ResultsPages {
  std::vector<std::string> table;
  int page = 0;
};

// The names the analysis is saved under: LAST, then the unique name when
// the user gives one; `count` of them are in use.
struct SaveList {
  std::array<std::string, 2> names;
  int count = 1;
};

struct Session {
  SystemModel model;  // the one system model, read and written by the screens
  Console console;    // the screen, its backend and the keyboard
  ResultsPages results;
  // The slot of the element a screen works on (1..40): the one chosen on
  // the review menu, or the new one of the add screen.
  int elementSlot = 0;
  double allowedDrop = 0;  // psid: the flow-rate solver's last answer
  SaveList saves;

  // The element a screen works on: slot elementSlot.
  Element& currentElement() { return model.elements[static_cast<std::size_t>(elementSlot)]; }
};

}  // namespace kirnov
