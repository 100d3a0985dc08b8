/*
 * Gives the separators of POSIX file names: only the slash.
 */
#include "platform/FileNames.h"

namespace platform {

std::string_view FolderSeparators() { return "/"; }

} // namespace platform
