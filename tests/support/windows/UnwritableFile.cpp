// The Windows forms of the unwritable files.
#include "UnwritableFile.h"

#include <filesystem>
#include <fstream>
#include <windows.h>

namespace testsupport {

BusyProgramFile::BusyProgramFile(const std::string& path) {
    std::ofstream(std::filesystem::u8path(path), std::ios::binary) << "MZ";
    const HANDLE file =
        ::CreateFileW(std::filesystem::u8path(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    held_ = reinterpret_cast<std::intptr_t>(file);
    running_ = true;
}

BusyProgramFile::~BusyProgramFile() {
    if (running_)
        ::CloseHandle(reinterpret_cast<HANDLE>(held_));
}

// Windows has no named pipes in its file system, and a link needs rights few users have.
const std::vector<UnreadableKind>& UnreadableKinds() {
    static const std::vector<UnreadableKind> kinds = {
        {"folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "it is a folder"},
    };
    return kinds;
}

int OpenDescriptorCount() {
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return static_cast<int>(count);
}

} // namespace testsupport
