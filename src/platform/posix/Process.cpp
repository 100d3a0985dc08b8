#include "platform/Process.h"

#include "platform/BlockPool.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <malloc.h>

namespace platform {

void PrepareCommandLineProcess() {
    // Past a file-size limit the failing write reports the error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The reader's blocks and the record list come and go with every walk; from the heap they
    // are used again, where fresh mappings would fault in every page anew.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    // A conversion fills its buffers once and ends: from one large page rather than a few
    // hundred small ones. (Not under the sanitizers, which watch the heap's buffers.)
#ifndef KOVARIN_SANITIZE
    UseLargePagesForBuffers(true);
#endif
}

void PrepareWindowProcess() {
    // Past a file-size limit the failing write shows its error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The reader's blocks and the images' record lists come and go with every source chosen;
    // from the heap they are used again, where fresh mappings would fault in every page anew.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
}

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
