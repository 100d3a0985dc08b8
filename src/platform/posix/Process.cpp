#include "platform/Process.h"

#include <csignal>
#include <cstdlib>
#include <iostream>

namespace platform {

void PrepareCommandLineProcess() {
    // Past a file-size limit the failing write reports the error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
}

void PrepareWindowProcess() {
    // Past a file-size limit the failing write shows its error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
}

// A window program has the streams it was started with.
void UseStartingConsole() {}

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

std::ostream& StandardError() { return std::cerr; }

} // namespace platform
