// The field labels in English and German: column headers, row names and some values of the export.
#pragma once

#include <string>

// The label of a key ("Date", "UnitSize", ...) for "English" or "German"; empty for an unknown key
// or any other language. Keys and languages compare exactly. The two labels with umlauts are
// Windows-1252 bytes, like every other 8-bit text of the program.
std::string GetLabel(const std::string& key, const std::string& language);
