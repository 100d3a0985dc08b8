// Text for a terminal: record texts and file names come from outside and may hold control
// characters that would retitle, clear or reprogram the user's terminal when printed raw.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The UTF-8 text with every control character other than tab (C0, DEL, C1) and
// every byte that is not part of valid UTF-8 shown as U+FFFD.
std::string VisibleText(std::string_view utf8);
// The same for text of several lines: line feeds stay.
std::string VisibleLines(std::string_view utf8);

} // namespace platform
