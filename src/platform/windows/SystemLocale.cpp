/*
 * Reads the date separator and the month names of the user's Windows locale.
 */
#include "platform/SystemLocale.h"

#include "platform/windows/WideText.h"

#include <cwctype>

namespace platform {

namespace {

std::wstring UserLocaleInfo(LCTYPE what) {
    wchar_t text[128];
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, what, text, 128);
    // The returned length counts the closing null, so 1, or 0 on a failure such as a value over
    // 128 characters, gives an empty text.
    return length > 1 ? std::wstring(text, static_cast<std::size_t>(length - 1)) : std::wstring();
}

} // namespace

char SystemDateSeparator() {
    // The first character between the fields of the short date form, as in "dd.MM.yyyy".
    for (const wchar_t c : UserLocaleInfo(LOCALE_SSHORTDATE))
        if (!std::iswalpha(c) && c != L' ' && c != L'\'')
            return c < 0x80 ? static_cast<char>(c) : '/';
    return '/';
}

std::vector<std::string> SystemLongMonthNames() {
    std::vector<std::string> names;
    for (LCTYPE month = LOCALE_SMONTHNAME1; month <= LOCALE_SMONTHNAME12; ++month) {
        const std::wstring name = UserLocaleInfo(month);
        // Any missing name empties the whole list, so the result is twelve names or none.
        if (name.empty())
            return {};
        names.push_back(windows::Utf8(name));
    }
    return names;
}

} // namespace platform
