/*
 * Runs the whole program and returns runProgram's result as exit status.
 */
#include "core/driver.h"

int main() { return kirnov::runProgram(); }
