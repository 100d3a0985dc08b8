// How this system spells file names, for the places that take a name apart.
#pragma once

#include <string_view>

namespace platform {

// Every character that ends a folder's name inside a file name ("/" everywhere, "\" too on
// Windows).
std::string_view FolderSeparators();

} // namespace platform
