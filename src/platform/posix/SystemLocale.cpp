/*
 * Reads the user's date conventions from the POSIX locale: the separator in the locale's date
 * format and the twelve long month names. Both come from one LC_TIME locale built from the
 * environment. A '/' separator or an empty name list is the fallback when that locale can't be
 * made, and month names are also withheld when the environment names the plain C or POSIX locale.
 */
#include "platform/SystemLocale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

namespace platform {

namespace {

// The user's locale for dates, as the environment names it (LC_ALL, LC_TIME, LANG).
locale_t UserTimeLocale() {
    // Built on the first call and kept; if newlocale fails, later calls also get 0.
    static locale_t loc = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    return loc;
}

// Checks the variables in order, using the first one that is set and not empty; if none is set,
// the locale counts as plain.
bool UserLocaleIsPlain() {
    const char* name = std::getenv("LC_ALL");
    if (!name || !*name)
        name = std::getenv("LC_TIME");
    if (!name || !*name)
        name = std::getenv("LANG");
    return !name || !*name || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
           std::strncmp(name, "C.", 2) == 0;
}

} // namespace

char SystemDateSeparator() {
    locale_t loc = UserTimeLocale();
    if (loc == static_cast<locale_t>(0))
        return '/';
    const char* format = nl_langinfo_l(D_FMT, loc);
    // The first character between two conversions, as in "%d.%m.%Y" or "%m/%d/%y".
    for (const char* p = format; p && *p; ++p) {
        if (*p == '%' && p[1]) {
            // Skips the conversion letter, so in "%d.%m.%Y" the 'd' is passed over and '.' is
            // returned.
            ++p;
            continue;
        }
        if (*p != ' ')
            return *p;
    }
    return '/';
}

std::vector<std::string> SystemLongMonthNames() {
    std::vector<std::string> names;
    locale_t loc = UserTimeLocale();
    if (loc == static_cast<locale_t>(0) || UserLocaleIsPlain())
        return names;
    for (int i = 0; i < 12; ++i) {
        const char* name = nl_langinfo_l(static_cast<nl_item>(MON_1 + i), loc);
        // One missing name empties the whole list, so callers get all twelve names or none.
        if (!name || !*name)
            return {};
        names.emplace_back(name);
    }
    return names;
}

} // namespace platform
