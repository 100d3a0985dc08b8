/*
 * Cuts a file name to its folder, keeping the separator: "a/b.pdb" gives "a/".
 */
#include "SourceFolder.h"

std::string SourceFolder(const std::string& fileName) {
    const auto end = fileName.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : fileName.substr(0, end + 1);
}
