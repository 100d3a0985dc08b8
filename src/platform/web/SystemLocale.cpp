// The user's regional settings as the browser knows them (its Intl API), for the page and the
// worker alike.
#include "platform/SystemLocale.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace {

// The separator between the day's numbers in the browser language's short date, or 0.
EM_JS(int, BrowserDateSeparator, (), {
    const parts = new Intl.DateTimeFormat(undefined, {year: "numeric", month: "2-digit",
                                                      day: "2-digit"})
                      .formatToParts(new Date(2000, 0, 31));
    const literal = parts.find(part => part.type === "literal");
    return literal ? literal.value.trim().charCodeAt(0) || 0 : 0;
});

// The long name of a month (0 to 11) in the browser's language, as UTF-8 from malloc.
EM_JS(char*, BrowserMonthName, (int month), {
    const name = new Intl.DateTimeFormat(undefined, {month: "long"})
                     .format(new Date(2000, month, 15));
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    return text;
});

} // namespace

namespace platform {

char SystemDateSeparator() {
    const int separator = BrowserDateSeparator();
    return separator > 0 && separator < 0x80 ? static_cast<char>(separator) : '/';
}

std::vector<std::string> SystemLongMonthNames() {
    std::vector<std::string> names;
    for (int month = 0; month < 12; ++month) {
        const std::unique_ptr<char, decltype(&std::free)> name(BrowserMonthName(month), &std::free);
        names.emplace_back(name.get());
    }
    return names;
}

} // namespace platform
