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

// A text that may come in either encoding (a settings file carried over from Windows): valid UTF-8
// is returned as it is, anything else is read as Windows-1252.
std::string Utf8OrWindows1252ToUtf8(std::string_view bytes);

} // namespace platform
