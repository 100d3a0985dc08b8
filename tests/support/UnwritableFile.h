// Files that exist in a folder the user may write but cannot be opened for writing, for every
// user, root included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// A program file that is running: the system refuses to open it for writing ("Text file busy"),
// even to root, while renaming a new file over it would succeed. Holds the copy of a system
// program at the path running until the object goes. On Windows a file that a program holds open
// for reading without sharing its writing, which refuses every writer alike.
class BusyProgramFile {
public:
    explicit BusyProgramFile(const std::string& path);
    ~BusyProgramFile();
    BusyProgramFile(const BusyProgramFile&) = delete;
    BusyProgramFile& operator=(const BusyProgramFile&) = delete;

    // False when the program could not be started this way (the test cannot be made).
    bool Running() const { return running_; }

private:
    // What keeps the file busy: the program's process, or on Windows the handle that holds it.
    std::intptr_t held_ = -1;
    bool running_ = false;
};

// Every descriptor the process holds open, to see that an operation leaks none.
int OpenDescriptorCount();

// Names that are there but can be read as a file by no user, root included: what each is, how
// one is made at a path, and the reason a settings file's message gives for it.
struct UnreadableKind {
    const char* what;
    void (*make)(const std::string& path);
    const char* why;
};
const std::vector<UnreadableKind>& UnreadableKinds();

} // namespace testsupport
