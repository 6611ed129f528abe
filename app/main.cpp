/*
 * Offers the arguments after the program's name to the command-line handler; a status it returns
 * becomes the exit code, otherwise the program runs.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "core/driver.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (const auto status = kirnov::handleCommandLine(arguments, std::cout, std::cerr))
    return *status;
  return kirnov::runProgram();
}
