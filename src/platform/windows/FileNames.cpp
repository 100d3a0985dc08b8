#include "platform/FileNames.h"

namespace platform {

// Windows takes either; names typed in cmd have "\", names from other systems "/".
std::string_view FolderSeparators() { return "/\\"; }

} // namespace platform
