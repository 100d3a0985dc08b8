/*
 * Cuts a record's text at its first NUL and converts it to UTF-8.
 */
#include "DisplayText.h"

#include "platform/Windows1252.h"

std::string DisplayText(std::string_view recordText) {
    return platform::Windows1252ToUtf8(recordText.substr(0, recordText.find('\0')));
}
