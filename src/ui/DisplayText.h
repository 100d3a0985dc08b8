// Turns a text decoded from a record (Windows-1252 bytes) into what a control shows.
#pragma once

#include <string>
#include <string_view>

// The text as UTF-8, up to its first NUL: a window control takes its text as a zero-terminated
// string, so the NULs of a short or unreadable record end it instead of being drawn.
std::string DisplayText(std::string_view recordText);
