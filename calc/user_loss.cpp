// User-defined loss (K): any component whose loss coefficient K the user
// knows, applied to the dynamic pressure at the diameter the user names:
//
//   A  = d^2 * pi / 4,  V = massFlow / rho / A,  Re = rho * V * d / mu
//   DP = K * rho * V^2 / 2 / GC
//
// d in in, rho lbm/in^3, mu lbm/(in*s), V in/s, DP psid. Any K is taken; a
// negative one gives a pressure rise. The user's name for the element is its
// tag, eight characters padded with blanks.
// Worked value: K = 1 gives exactly one dynamic pressure, rho * V^2 / 2 / GC.
#include <string>
#include <string_view>

#include "calc/elements.h"
#include "calc/flow.h"
#include "core/console.h"
#include "core/format.h"
#include "core/model.h"
#include "core/keyboard.h"

namespace kirnov {

namespace {

void askName(Element& element) {
  clearScreen();
  moveCursor(1, 5);
  writeText("        ENTER THE NAME OF THIS ELEMENT - ");
  element.elemTag = paddedTag(keyboard().readText(kTagLength));
  keyboard().endLine();
  // Line 6 stays empty below the name, unless a long answer ran on into it:
  // the title goes on line 7 however far the answer's echo reached.
  moveCursor(1, 7);
  writeLine("        SECTION #" + formatInteger(model.elemIndex, 2) + " " + element.elemTag +
            " LOSS TERM");
}

// Diameter and K are checked together: after an answer that is no number
// (or a diameter of 0, whose flow area would be divided by) the whole block
// is written again from line 10, without asking K in that round.
void askDiameterAndK(Element& element) {
  for (;;) {
    moveCursor(1, 10);
    writeLine("        ENTER THE SECTION DIA. AND K FACTOR FOR " + element.elemTag);
    writeLine("        DP EQUATION TYPE IS --  DP = K*(RHO*V^2/(2*GC))");
    writeLine("         WHERE K   = LOSS COEFFICIENT");
    writeLine("               DP  = PRESSURE DROP ACROSS ELEMENT (PSI)");
    writeLine("               RHO = FLUID DENSITY (LBM/IN^3)");
    writeLine("               gc  = CONSTANT IN NEWTONS LAW (LBM*IN/LBF*S^2)");
    writeLine("               V   = AVERAGE FLUID VELOCITY (IN/S)");
    writeLineEnd();
    writeText("                 D   =                  ");
    moveCursor(24, 18);
    const ReadStatus diameterStatus = keyboard().readNumber(element.diameter);
    keyboard().endLine();
    if (diameterStatus != ReadStatus::ok || !nonZeroNumber(element.diameter)) continue;
    // Line 19 stays empty; an empty line typed before the diameter moves the
    // cursor further down, and K is still asked on line 20.
    moveCursor(1, 20);
    writeText("                 K   =                  ");
    moveCursor(24, 20);
    const ReadStatus kStatus = keyboard().readNumber(element.userK);
    keyboard().endLine();
    if (kStatus == ReadStatus::ok) return;
  }
}

}  // namespace

void userLossTerm() {
  Element& element = model.current();
  if (!model.recalcOnly) {
    askName(element);
    askDiameterAndK(element);
  }

  element.elemNote = "K=" + formatFixed(element.userK, 7, 5);
  element.length = 0;
  circularSectionLoss(element, element.userK);
}

}  // namespace kirnov
