// Where the user's settings file lies, and how it is made ready for the window: its private
// folder and the one-time move of the file earlier versions kept in the home folder.
#include "sources/IniClass.h"
#include "sources/UserSettings.h"

#include "PdbBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <sys/stat.h>

using testsupport::ReadFileBytes;
using testsupport::ScopedEnvironment;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Where the system names the user's folders.
#ifdef _WIN32
constexpr char kHome[] = "USERPROFILE";
constexpr char kConfigHome[] = "APPDATA";
constexpr char kDefaultConfig[] = "AppData/Roaming";
#else
constexpr char kHome[] = "HOME";
constexpr char kConfigHome[] = "XDG_CONFIG_HOME";
constexpr char kDefaultConfig[] = ".config";
#endif

// A name with "/" for every separator, as the tests spell the names they expect.
std::string Slashed(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

TEST(UserSettings, LiveInTheConfigurationFolderTheEnvironmentNames) {
    TempDir dir;
    const ScopedEnvironment home(kHome, dir.Path());
    const std::string byDefault =
        Slashed(dir.File(kDefaultConfig + std::string("/KovarinToCSV/KovarinToCSV.ini")));
    const struct {
        std::optional<std::string> configHome;
        std::string expected;
    } cases[] = {
        {dir.File("config"), Slashed(dir.File("config/KovarinToCSV/KovarinToCSV.ini"))},
        {std::nullopt, byDefault},
        {"", byDefault},
        // Not an absolute path: no valid setting.
        {"relative/config", byDefault},
    };
    for (const auto& c : cases) {
        const ScopedEnvironment configHome(kConfigHome, c.configHome);
        EXPECT_EQ(Slashed(UserSettingsFileName()), c.expected) << c.configHome.value_or("(unset)");
    }
}

[[maybe_unused]] int ModeOf(const std::string& name) {
    struct stat info {};
    return ::stat(name.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
}

TEST(UserSettings, TheFolderIsPrivateAndTheHomeFoldersFileMovesInOnce) {
    TempDir dir;
    const ScopedEnvironment home(kHome, dir.Path());
    const ScopedEnvironment configHome(kConfigHome, std::nullopt);
    const std::string earlier = dir.File("KovarinToCSV.ini");
    WriteFileBytes(earlier, "[Files]\nOutPut=/a/out.csv\n");

    const std::string fileName = PrepareUserSettingsFile();
    EXPECT_EQ(Slashed(fileName),
              Slashed(dir.File(kDefaultConfig + std::string("/KovarinToCSV/KovarinToCSV.ini"))));
#ifndef _WIN32 // the permission bits of POSIX; Windows' profile folders are the user's alone
    EXPECT_EQ(ModeOf(dir.File(".config")), 0700);
    EXPECT_EQ(ModeOf(dir.File(".config/KovarinToCSV")), 0700);
#endif
    EXPECT_EQ(ReadFileBytes(fileName), "[Files]\nOutPut=/a/out.csv\n");
    EXPECT_FALSE(std::filesystem::exists(earlier));

    // Once there, the file stays; a file in the home folder is not taken again.
    WriteFileBytes(earlier, "[Files]\nOutPut=/b/out.csv\n");
    EXPECT_EQ(PrepareUserSettingsFile(), fileName);
    EXPECT_EQ(ReadFileBytes(fileName), "[Files]\nOutPut=/a/out.csv\n");
    EXPECT_EQ(ReadFileBytes(earlier), "[Files]\nOutPut=/b/out.csv\n");
}

#ifndef _WIN32 // the permission bits of POSIX
TEST(UserSettings, AnExistingFolderKeepsItsModeAndNothingIsMovedWithoutAFile) {
    TempDir dir;
    const ScopedEnvironment home("HOME", dir.Path());
    const ScopedEnvironment configHome("XDG_CONFIG_HOME", dir.File("config"));
    std::filesystem::create_directory(dir.File("config"));
    ::chmod(dir.File("config").c_str(), 0755);

    const std::string fileName = PrepareUserSettingsFile();
    EXPECT_EQ(ModeOf(dir.File("config")), 0755);
    EXPECT_EQ(ModeOf(dir.File("config/KovarinToCSV")), 0700);
    EXPECT_FALSE(std::filesystem::exists(fileName));
}

// The program's own folder holds a file that names the user's files and folders: one left open to
// others (by an earlier version, by hand) loses their rights; the user's own stay. The file the
// window then writes there is the user's alone.
TEST(UserSettings, TheProgramsOwnFolderBecomesPrivateAndItsSettingsFileTheUsersAlone) {
    const struct {
        int before;
        int after;
    } cases[] = {{0755, 0700}, {0750, 0700}, {0777, 0700}, {0700, 0700}, {0705, 0700}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        TempDir dir;
        const ScopedEnvironment home("HOME", dir.Path());
        const ScopedEnvironment configHome("XDG_CONFIG_HOME", dir.File("config"));
        std::filesystem::create_directories(dir.File("config/KovarinToCSV"));
        ::chmod(dir.File("config").c_str(), 0755);
        ::chmod(dir.File("config/KovarinToCSV").c_str(), static_cast<mode_t>(c.before));

        const mode_t mask = ::umask(022);
        const std::string fileName = PrepareUserSettingsFile();
        TIniClass(fileName).WriteInputFile("/home/u/KovarinDB.pdb");
        ::umask(mask);
        EXPECT_EQ(ModeOf(dir.File("config")), 0755); // not the program's
        EXPECT_EQ(ModeOf(dir.File("config/KovarinToCSV")), c.after);
        EXPECT_EQ(ModeOf(fileName), 0600);
    }
}
#endif

} // namespace
