// What the shared files of the platform layer take from the system's side (platform/posix or
// platform/windows); not for code outside src/platform. Descriptors are the C runtime's on every
// system.
#pragma once

#include <string>
#include <string_view>

namespace platform::native {

// Opens a destination for writing, emptying it only when it is a regular file; raises
// EInOutError naming it for anything that must not or cannot be written.
int OpenOutput(const std::string& name);

// A descriptor of its own for the process's standard output; raises EInOutError naming name.
int OpenStandardOutput(const std::string& name);

// Writes every byte; raises EInOutError naming the file. text: UTF-8 text, which goes to a console
// that wants characters rather than bytes as characters.
void WriteAll(int fd, std::string_view bytes, const std::string& name, bool text);

// Closes the descriptor; raises EInOutError naming the file when the system reports an error
// (the descriptor is closed all the same).
void Close(int fd, const std::string& name);
// Closes the descriptor, ignoring errors.
void CloseQuietly(int fd);

} // namespace platform::native
