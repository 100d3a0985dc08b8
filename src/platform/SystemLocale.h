// The user's regional settings for dates, as the system keeps them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The separator of the user's short date form; "/" when the system names none.
char SystemDateSeparator();

// The twelve long month names of the user's language in UTF-8; empty where the user chose no
// language (the plain C locale) or the system names none.
std::vector<std::string> SystemLongMonthNames();

} // namespace platform
