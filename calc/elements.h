// The element routines and the correlations they share. Each routine works
// on model.elemIndex: with model.recalcOnly off it shows its input screen and
// stores the answers, then (in both modes) it computes the element.
#pragma once

namespace kirnov {

void frictionLossTerm();          // A
void miterBendLossTerm();         // B
void smoothBendLossTerm();        // C
void expansionLossTerm();         // D
void contractionLossTerm();       // E
void entranceLossTerm();          // F
void filterLossTerm();            // G
void valveLossTerm();             // H
void orificeLossTerm();           // I
void gradualExpansionLossTerm();  // J
void userLossTerm();              // K

// Base-10 logarithm through the ten-digit factor the friction fit was made with.
double commonLog(double x);
// Friction factor of the element at elemIndex from its reynolds, roughness
// and diameter, left in its friction field.
void frictionFactor();
// The same friction factor for a Reynolds number, roughness and diameter.
double frictionFactorOf(double reynolds, double roughness, double diameter);
// Whether a diameter gives a defined Reynolds number and friction factor
// with the wall roughness at the present fluid data: the diameter prompts of
// the friction kinds take no other.
bool frictionDefinedFor(double roughness, double diameter);

// One round of the flow-equation question of a filter or valve, drawn on
// lines 8 to 11: the answer as typed, whether it is A or B or not.
char readFlowEquationAnswer();

// Whether an orifice-to-pipe diameter ratio lies in 0.3 to 0.7, both ends
// taken also where the quotient of two typed diameters rounds just beyond.
bool orificeRatioInRange(double ratio);

double miterPolynomial(double angle);
double bendFit(double radiusRatio);
double expansionFit(double ratio);
double contractionFit(double ratio);
double entranceFit(double ratio);
double gradualExpansionFit(double slope);

}  // namespace kirnov
