// Record bytes come from the handheld in Windows-1252; the window shows Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Reads every byte as one Windows-1252 character and returns the text as UTF-8. A NUL byte stays a
// NUL character; the five bytes the code page leaves undefined map to the C1 control of that value.
std::string Windows1252ToUtf8(std::string_view bytes);
// The same, appended to out.
void AppendWindows1252AsUtf8(std::string& out, std::string_view bytes);
// The Unicode code point of one Windows-1252 byte (see Windows1252ToUtf8).
std::uint32_t Windows1252CodePoint(unsigned char byte);
// Writes the UTF-8 of one Windows-1252 byte (one to three bytes) at out; returns the end.
char* PutWindows1252AsUtf8(char* out, unsigned char byte);
// The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D). They stand for C1
// controls above, which some readers of exported files drop without a word.
inline bool IsUndefinedInWindows1252(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}
// U+FFFD, the replacement character, in UTF-8: what an export writes for a character it cannot
// pass on.
inline constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// A text that may come in either encoding (a settings file carried over from Windows): valid UTF-8
// is returned as it is, anything else is read as Windows-1252.
std::string Utf8OrWindows1252ToUtf8(std::string_view bytes);

} // namespace platform
