// The session of the interactive program: everything its screens share from
// the start to the exit, made once by the driver and handed by reference to
// every screen. The calculation never sees it: it is handed the model (or a
// copy) as a value.
#pragma once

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

struct Session {
  SystemModel model;  // the one system model, read and written by the screens
  Console console;    // the screen, its backend and the keyboard
  ResultsPages results;
};

}  // namespace kirnov
