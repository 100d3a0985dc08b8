#include "sources/ProjectDatabaseName.h"

#include <string_view>

namespace {

// Where the file name starts. Backups move between Windows and other systems, so either separator
// ends a folder name.
std::size_t NameStart(const std::string& fileName) {
    const std::size_t separator = fileName.find_last_of("/\\");
    return separator == std::string::npos ? 0 : separator + 1;
}

} // namespace

std::string ProjectDatabaseName(const std::string& mainFileName) {
    const std::size_t nameStart = NameStart(mainFileName);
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

std::string MainDatabaseName(const std::string& projectFileName) {
    const std::size_t nameStart = NameStart(projectFileName);
    const std::size_t point = projectFileName.rfind('.');
    constexpr std::string_view marker = "PrDB";
    // A point in a folder's name is no point of the file's name.
    if (point == std::string::npos || point < nameStart + marker.size() ||
        projectFileName.compare(point - marker.size(), marker.size(), marker) != 0)
        return {};
    return projectFileName.substr(0, point - marker.size()) + "DB" + projectFileName.substr(point);
}
