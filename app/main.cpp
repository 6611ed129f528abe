#include "app/driver.h"

int main() { return kirnov::runProgram(); }
