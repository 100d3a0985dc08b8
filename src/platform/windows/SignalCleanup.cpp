// Named temporary files removed when the console ends the program: Ctrl+C, Ctrl+Break, the
// console window closed, the user logged off. The handler runs in a thread of its own while the
// program goes on, so it takes the same lock as the guards. A file that another program (or the
// workbook's zip writer) holds open without sharing its deletion stays; nothing can remove it then.
#include "platform/SignalCleanup.h"

#include "platform/windows/WideText.h"

#include <mutex>
#include <vector>

namespace platform {

namespace {

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

// Every guarded name; an empty slot is free. Never freed: the handler may run at the very end.
std::vector<std::wstring>& Guarded() {
    static auto* names = new std::vector<std::wstring>();
    return *names;
}

BOOL WINAPI RemoveGuarded(DWORD) {
    {
        const std::lock_guard<std::mutex> hold(Lock());
        for (const std::wstring& name : Guarded())
            if (!name.empty())
                ::DeleteFileW(name.c_str());
    }
    // The next handler (the system's) ends the program as the event would have ended it.
    return FALSE;
}

void InstallHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { ::SetConsoleCtrlHandler(RemoveGuarded, TRUE); });
}

} // namespace

bool TRemovedOnSignal::GuardIfCreated(const std::string& name,
                                      const std::function<bool()>& create) {
    Release();
    InstallHandler();
    const std::lock_guard<std::mutex> hold(Lock());
    const bool created = create();
    const DWORD error = ::GetLastError();
    if (created && !name.empty()) {
        auto& names = Guarded();
        std::size_t slot = 0;
        while (slot < names.size() && !names[slot].empty())
            ++slot;
        if (slot == names.size())
            names.emplace_back();
        names[slot] = windows::Wide(name);
        slot_ = static_cast<int>(slot);
    }
    ::SetLastError(error);
    return created;
}

TRemovedOnSignal::~TRemovedOnSignal() { Release(); }

void TRemovedOnSignal::Release() {
    if (slot_ < 0)
        return;
    const std::lock_guard<std::mutex> hold(Lock());
    Guarded()[static_cast<std::size_t>(slot_)].clear();
    slot_ = -1;
}

} // namespace platform
