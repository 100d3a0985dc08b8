// What the programs take from the system they run on and give back to it: the command line's
// arguments and standard streams, and the process's own settings.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

// Sets the process up for the command line, once, before anything is read or written.
void PrepareCommandLineProcess();

// Sets the process up for the window, once, before the application object exists.
void PrepareWindowProcess();

// Gives the window program the standard streams of the console it was started from, where the
// system starts a window program without them (Windows), so that its help, version and usage
// errors reach the user; streams it was given (a pipe, a file) stay.
void UseStartingConsole();

// Whether the environment names a display the window could appear on: where windows belong to a
// display server, $DISPLAY or $WAYLAND_DISPLAY; on Windows always.
bool DisplayNamed();

// The program's arguments, the program's name first, as UTF-8 texts.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// Standard error for text in UTF-8: the bytes as they are to a file or a pipe; where the system's
// console wants characters rather than bytes, as characters.
std::ostream& StandardError();

} // namespace platform
