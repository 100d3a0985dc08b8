/*
 * Works out where the user's settings file lives in the configuration folder, gets that folder
 * ready, and lists the settings files a conversion must not overwrite. PrepareUserSettingsFile
 * creates the folder and keeps it private. It then moves a settings file in from the home folder
 * only when the target name is still free. Every early exit returns the same name.
 */
#include "sources/UserSettings.h"

#include "platform/FileSystem.h"
#include "platform/UserFolders.h"
#include "sources/IniClass.h"

#include <algorithm>

namespace {

constexpr const char* kProgramFolder = "KovarinToCSV";

} // namespace

std::string UserSettingsFileName() {
    return platform::JoinPath(platform::JoinPath(platform::UserConfigFolder(), kProgramFolder),
                              TIniClass::SettingsFileName);
}

std::string PrepareUserSettingsFile() {
    const std::string fileName = UserSettingsFileName();
    const std::string folder = platform::JoinPath(platform::UserConfigFolder(), kProgramFolder);
    if (!platform::CreatePrivateFolders(folder))
        return fileName;
    // The folder holds the settings file, which names the user's files and folders.
    platform::KeepFolderPrivate(folder);
    // When the name is already taken, nothing is moved, so an existing file there is not replaced.
    if (platform::NameTaken(fileName))
        return fileName;
    const std::string home = platform::HomeFolder();
    if (home.empty())
        return fileName;
    const std::string earlier = platform::JoinPath(home, TIniClass::SettingsFileName);
    if (platform::FileExists(earlier))
        platform::MoveToFreeName(earlier, fileName);
    return fileName;
}

std::vector<std::string> ProtectedSettingsFiles(const std::string& inUse) {
    std::vector<std::string> files;
    // Empty and repeated names are dropped, first occurrence kept; if inUse is the working
    // folder's file, two names remain.
    for (std::string file :
         {inUse, platform::JoinPath(platform::CurrentDirectory(), TIniClass::SettingsFileName),
          UserSettingsFileName()})
        if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end())
            files.push_back(std::move(file));
    return files;
}
