// Named temporary files that a signal ending the program removes first: SIGHUP, SIGINT, SIGTERM
// and SIGPIPE (a closed terminal, Ctrl-C, kill, a reader that went away) would otherwise leave
// them in the user's folders. The program still ends the way the signal ends it, so the exit
// status a shell sees stays 128 plus the signal's number. A signal the program ignores stays
// ignored. On Windows the console's events take the signals' place (Ctrl+C, Ctrl+Break, the
// console closed).
#pragma once

#include <functional>
#include <string>

namespace platform {

// Guards one name at a time. Names beyond what the guard can hold (dozens of files at once, or a
// name longer than the system allows) are left unguarded.
class TRemovedOnSignal {
public:
    TRemovedOnSignal() = default;
    ~TRemovedOnSignal();
    TRemovedOnSignal(const TRemovedOnSignal&) = delete;
    TRemovedOnSignal& operator=(const TRemovedOnSignal&) = delete;

    // Runs create, which makes the file of the name and says whether it did, with the signals held
    // back, and guards the name when it did: no signal falls between the file's creation and its
    // guard. The guard of an earlier name ends. Returns what create returned (errno kept).
    bool GuardIfCreated(const std::string& name, const std::function<bool()>& create);
    // Stops guarding (the file was removed or took its place under another name).
    void Release();

private:
    int slot_ = -1;
};

} // namespace platform
