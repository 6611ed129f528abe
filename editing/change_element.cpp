// Changing the inputs of one element: one prompt after the other, each of
// which can be skipped with an answer that is not a number. The element is
// not computed here; the next calculation pass does that from its inputs.
#include <cmath>
#include <optional>
#include <string>

#include "calc/elements.h"
#include "core/console.h"
#include "core/dialogue.h"
#include "core/kinds.h"
#include "core/model.h"
#include "core/reader.h"
#include "editing/editing.h"

namespace kirnov {

namespace {

// Fields by which an element's computation divides (the flow area, the cone
// slope, the chosen coefficient, the contraction's outlet diameter). A value
// of 0 left in one of them would leave the element undefined, so such a
// value cannot be kept by skipping its prompt: a new element's slot holds 0
// in every field no element has stored a value in, and a hand-edited
// configuration can hold a 0 too.
bool needsNonZero(RealField field) {
  static const RealField kDivisors[] = {
      &Element::diameter,  &Element::perimeter, &Element::coneLength, &Element::contractionRatio,
      &Element::filterCdA, &Element::filterCv,  &Element::valveCdA,   &Element::valveCv,
  };
  for (RealField divisor : kDivisors)
    if (divisor == field) return true;
  return false;
}

bool accepted(double value, ChangeRule rule) {
  if (rule == ChangeRule::ratioBelowOne) return value > 0 && value < 1;
  return value > 0;
}

enum class Answer { skipped, taken, refused };

// One round of a skippable prompt on line y: clear from the cursor, write the
// prompt, read the answer, back to column 1 of line y. An answer that is not
// a number skips the value, but only where canSkip; a skip that is not
// allowed counts as refused.
Answer askOnce(int y, const char* prompt, ChangeRule rule, bool canSkip, double& value) {
  clearToLineEnd();
  writeText(prompt);
  const ReadStatus status = keyboard().readNumber(value);
  keyboard().endLine();
  moveCursor(1, y);
  if (status == ReadStatus::invalidNumber) return canSkip ? Answer::skipped : Answer::refused;
  return accepted(value, rule) ? Answer::taken : Answer::refused;
}

// A skippable prompt asked again on its line until it is answered or skipped:
// the accepted number, or nothing for a skip.
std::optional<double> askSkippable(int y, const char* prompt, ChangeRule rule, bool canSkip) {
  std::optional<double> taken;
  askUntilTaken([&] {
    double value = 0;
    const Answer answer = askOnce(y, prompt, rule, canSkip, value);
    if (answer == Answer::taken) taken = value;
    return answer != Answer::refused;
  });
  return taken;
}

// A prompt that writes its field directly when a number is accepted.
void changeField(int y, const ChangePrompt& prompt) {
  Element& element = model.current();
  const bool canSkip = !(needsNonZero(prompt.field) && element.*prompt.field == 0);
  if (const auto value = askSkippable(y, prompt.prompt, prompt.rule, canSkip))
    element.*prompt.field = *value;
}

void changePlain(const ElementKind& kind) {
  const int y = cursorLine();
  for (const ChangePrompt& prompt : kind.changePrompts) changeField(y, prompt);
}

// Filter and valve: the one coefficient of the equation chosen for them.
void changeCoefficient(const EquationFields& equation) {
  const RealField chosen = chosenCoefficient(equation, model.current().*equation.letter);
  if (chosen == nullptr) return;
  const std::string prompt =
      std::string("       NEW ") + equation.word + (chosen == equation.cdA ? " CDA = " : " CV = ");
  changeField(cursorLine(), {prompt.c_str(), chosen, ChangeRule::positive});
}

// The contraction keeps its outlet diameter and its ratio; the inlet
// diameter asked for is outlet / ratio. A value left unchanged is taken from
// the element as it was: a new inlet alone keeps the stored ratio, a new
// ratio alone keeps the previous inlet diameter.
void changeContraction(const ElementKind& kind) {
  Element& element = model.current();
  const ChangePrompt& inletPrompt = kind.changePrompts[0];
  const ChangePrompt& ratioPrompt = kind.changePrompts[1];
  const double previousInlet = element.diameter / element.contractionRatio;
  const bool inletKnown = std::isfinite(previousInlet) && previousInlet != 0;

  const int y = cursorLine();
  const auto inlet = askSkippable(y, inletPrompt.prompt, inletPrompt.rule, inletKnown);
  const auto ratio =
      askSkippable(y, ratioPrompt.prompt, ratioPrompt.rule, element.contractionRatio != 0);
  if (inlet && ratio) {
    element.diameter = *inlet * *ratio;
  } else if (inlet) {
    element.diameter = *inlet * element.contractionRatio;
  } else if (ratio) {
    element.diameter = previousInlet * *ratio;
  }
  if (ratio) element.contractionRatio = *ratio;
}

// The orifice and its pipe are asked as a pair until the diameter ratio of
// the stored values lies in the correlation's range, with the same ends as
// on the orifice's own screen. A pipe diameter of 0 gives no ratio and is
// asked again the same way.
void changeOrifice(const ElementKind& kind) {
  Element& element = model.current();
  const ChangePrompt& orificePrompt = kind.changePrompts[0];
  const ChangePrompt& pipePrompt = kind.changePrompts[1];
  for (;;) {
    const int y1 = cursorLine();
    changeField(y1, orificePrompt);
    // A refused pipe diameter is asked again one line further down, the
    // refused answer staying visible above it.
    for (;;) {
      writeLineEnd();
      double pipe = 0;
      const Answer answer = askOnce(cursorLine(), pipePrompt.prompt, pipePrompt.rule, true, pipe);
      if (answer == Answer::taken) element.pipeDiameter = pipe;
      if (answer != Answer::refused) break;
    }
    moveCursor(1, y1);
    if (element.pipeDiameter == 0) continue;
    if (orificeRatioInRange(element.orificeDiameter / element.pipeDiameter)) return;
  }
}

}  // namespace

void changeElementParameters() {
  Element& element = model.current();
  const ElementKind* kind = findKind(element.elemType);
  writeLineEnd();
  if (kind != nullptr && kind->tag != nullptr) element.elemTag = kind->tag;
  writeText("       ENTER NEW ");
  writeText(element.elemTag);
  writeText(" PARAMETERS");
  writeText(" OR \"S\" TO SKIP. ");
  writeLineEnd();
  if (kind == nullptr) return;  // a letter from a hand-edited file: nothing to ask

  if (kind->equation != nullptr) {
    changeCoefficient(*kind->equation);
    return;
  }
  switch (kind->changeStyle) {
    case ChangeStyle::plain:
      changePlain(*kind);
      break;
    case ChangeStyle::contraction:
      changeContraction(*kind);
      break;
    case ChangeStyle::orifice:
      writeText("       0.7 > (ORIFICE DIA / PIPE DIA) > 0.3 ");
      writeLineEnd();
      changeOrifice(*kind);
      break;
  }
}

}  // namespace kirnov
