// What the command line takes from the system it runs on and gives back to it: its arguments,
// its standard streams and the process's own settings.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Sets the process up for the command line, once, before anything is read or written.
void PrepareCommandLineProcess();

// The program's arguments, the program's name first, as UTF-8 texts.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard error for text in UTF-8: the bytes as they are to a file or a pipe; where the system's
// console wants characters rather than bytes, as characters.
std::ostream& StandardError();

} // namespace platform
