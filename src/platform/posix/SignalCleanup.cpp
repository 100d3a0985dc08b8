#include "platform/SignalCleanup.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM, SIGPIPE};
constexpr int kSlots = 32;

// A slot is claimed by its owner first and armed once its name is complete, so the handler never
// reads a name being written.
std::atomic<bool> claimed[kSlots];
std::atomic<bool> armed[kSlots];
char names[kSlots][PATH_MAX];

static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads the flags");

extern "C" void RemoveAndRaise(int signal) {
    const int savedErrno = errno;
    for (int i = 0; i < kSlots; ++i)
        if (armed[i].load())
            ::unlink(names[i]);
    // The signal is blocked while its handler runs: raised again under the default action, it
    // ends the program as soon as the handler returns.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    ::raise(signal);
    errno = savedErrno;
}

void InstallHandlers() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction handler {};
        handler.sa_handler = RemoveAndRaise;
        sigemptyset(&handler.sa_mask);
        // One cleanup at a time: the other signals wait until the program has ended.
        for (const int signal : kSignals)
            sigaddset(&handler.sa_mask, signal);
        for (const int signal : kSignals) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0)
                continue;
            // An ignored signal stays ignored; a handler of the program's own stays its own.
            if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL)
                ::sigaction(signal, &handler, nullptr);
        }
    });
}

// Puts the name into a free slot; -1 when there is none or the name cannot be held.
int Arm(const std::string& name) {
    if (name.empty() || name.size() >= PATH_MAX || name.find('\0') != std::string::npos)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        bool expected = false;
        if (!claimed[i].compare_exchange_strong(expected, true))
            continue;
        std::memcpy(names[i], name.c_str(), name.size() + 1);
        armed[i].store(true);
        return i;
    }
    return -1;
}

} // namespace

bool TRemovedOnSignal::GuardIfCreated(const std::string& name,
                                      const std::function<bool()>& create) {
    Release();
    InstallHandlers();
    sigset_t held, previous;
    sigemptyset(&held);
    for (const int signal : kSignals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous);
    const bool created = create();
    const int createErrno = errno;
    if (created)
        slot_ = Arm(name);
    ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = createErrno;
    return created;
}

TRemovedOnSignal::~TRemovedOnSignal() { Release(); }

void TRemovedOnSignal::Release() {
    if (slot_ < 0)
        return;
    armed[slot_].store(false);
    claimed[slot_].store(false);
    slot_ = -1;
}

} // namespace platform
