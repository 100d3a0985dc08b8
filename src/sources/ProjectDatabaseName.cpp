#include "sources/ProjectDatabaseName.h"

std::string ProjectDatabaseName(const std::string& mainFileName) {
    // Backups move between Windows and other systems, so either separator ends a folder name.
    const std::size_t separator = mainFileName.find_last_of("/\\");
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    const std::string folder = mainFileName.substr(0, nameStart);
    const std::string name = mainFileName.substr(nameStart);

    const std::size_t point = name.rfind('.');
    if (point == std::string::npos)
        return folder + "PrDB." + name;
    // The two characters in front of the point stand where "DB" stands; with fewer than two in
    // front ("a.b"), all of them go, but never a character of the folder.
    const std::size_t keep = point >= 2 ? point - 2 : 0;
    return folder + name.substr(0, keep) + "PrDB." + name.substr(point + 1);
}
