// The folder part of a recorded source file name, where the source dialog opens.
#pragma once

#include <string>

// Everything up to and including the last "/", "\" or ":"; empty when the name has none of them.
std::string SourceFolder(const std::string& fileName);
