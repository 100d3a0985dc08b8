// What the Windows files of the platform layer share; not for code outside src/platform.
#pragma once

#include "platform/windows/WideText.h"

#include <string>

namespace platform::windows {

// The sharing a POSIX program expects of an open file: others may read, write, rename and delete.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Raise EInOutError naming the file, with the text of a system error code or of an errno value.
[[noreturn]] void Raise(DWORD error, const std::string& name);
[[noreturn]] void RaiseErrno(int number, const std::string& name);

// The handle under a C runtime descriptor.
HANDLE HandleOf(int fd);
// The descriptor of a handle, which then belongs to the descriptor; -1 (and the handle closed)
// when the C runtime has no room for it.
int DescriptorOf(HANDLE handle, int flags);

// The file's attributes, INVALID_FILE_ATTRIBUTES when there is nothing of the name.
DWORD Attributes(const std::string& name);
bool IsFolder(DWORD attributes);

} // namespace platform::windows
