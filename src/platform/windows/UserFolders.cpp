// The user's folders on Windows: the profile and the roaming application data, where Windows
// programs keep their settings.
#include "platform/UserFolders.h"

#include "platform/FileSystem.h"
#include "platform/windows/WindowsFiles.h"

#include <algorithm>

namespace platform {

namespace {

std::string Environment(const wchar_t* name) {
    const DWORD length = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0)
        return {};
    std::wstring value(length, L'\0');
    const DWORD got = ::GetEnvironmentVariableW(name, value.data(), length);
    value.resize(got < length ? got : 0);
    return windows::Utf8(value);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Where the name's root ends: after "C:\", "\\server\share\" or a leading separator; 0 for a
// relative name.
std::size_t RootLength(const std::string& name) {
    if (name.size() >= 3 && name[1] == ':' && IsSeparator(name[2]))
        return 3;
    if (name.size() >= 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
        // A network share: its server and share name are its root.
        std::size_t end = name.find_first_of("/\\", 2);
        if (end != std::string::npos)
            end = name.find_first_of("/\\", end + 1);
        return end == std::string::npos ? name.size() : end + 1;
    }
    return !name.empty() && IsSeparator(name[0]) ? 1 : 0;
}

} // namespace

std::string HomeFolder() { return Environment(L"USERPROFILE"); }

std::string UserConfigFolder() {
    const std::string configured = Environment(L"APPDATA");
    if (RootLength(configured) > 0)
        return configured;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : JoinPath(home, "AppData\\Roaming");
}

std::string UserConfigFolderHint() { return "%APPDATA%"; }

bool CreatePrivateFolders(const std::string& folder) {
    if (folder.empty())
        return false;
    // The profile's folders are the user's alone already; new ones inherit that.
    for (std::size_t end = folder.find_first_of("/\\", std::max<std::size_t>(RootLength(folder), 1));
         ; end = folder.find_first_of("/\\", end + 1)) {
        const std::string part = folder.substr(0, end);
        // An existing folder may answer that it is there or that it may not be created.
        if (!::CreateDirectoryW(windows::Wide(part).c_str(), nullptr) &&
            !windows::IsFolder(windows::Attributes(part)))
            return false;
        if (end == std::string::npos)
            break;
    }
    return windows::IsFolder(windows::Attributes(folder));
}

void KeepFolderPrivate(const std::string&) {}

bool MoveToFreeName(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail.
    return ::MoveFileExW(windows::Wide(from).c_str(), windows::Wide(to).c_str(),
                         MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
}

std::string AbsoluteFileName(const std::string& name) {
    if (name.empty() || RootLength(name) > 0)
        return name;
    std::string relative = name;
    while (relative.size() > 2 && relative[0] == '.' && IsSeparator(relative[1])) {
        relative.erase(0, 2);
        while (!relative.empty() && IsSeparator(relative.front()))
            relative.erase(0, 1);
    }
    return JoinPath(CurrentDirectory(), relative);
}

} // namespace platform
