// What the POSIX files of the platform layer share; not for code outside src/platform.
#pragma once

#include <string>

namespace platform::posix {

// Opens a file for writing without emptying it, with O_NONBLOCK still set: a named pipe without a
// reader fails at once instead of waiting for one. create: a missing file is created (0666, less
// the umask). Raises EInOutError naming shownName for anything that must not or cannot be written
// (a folder, a socket, a block device, a pipe without a reader, a file the user may not write).
int OpenWritable(const std::string& name, bool create, const std::string& shownName);

// Where a symbolic link leads, one step (relative texts count from the link's folder); the name
// itself when it is no link.
std::string FollowLink(const std::string& name);

// Clears O_NONBLOCK, so that writes wait for a slow reader; false with errno on failure.
bool Blocking(int fd);

} // namespace platform::posix
