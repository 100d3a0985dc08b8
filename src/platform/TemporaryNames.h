// The names of the temporary files that replacement files use on every system; not for code
// outside src/platform.
#pragma once

#include <string>

namespace platform::temporary {

// ".kovarin-" and six letters or digits: 15 bytes whatever the replaced file's name, so a legal
// name never gives an illegal temporary name.
std::string RandomName();

// How many fresh random names are tried before giving up on a folder full of them.
constexpr int kAttempts = 100;

// True while a TNamedTemporariesOverride lives.
bool NamedOnly();

} // namespace platform::temporary
