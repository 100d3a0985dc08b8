/*
 * Tests the settings layer at two levels. TIniFile parses a settings file into sections and keys
 * and writes it back whole through UpdateFile. TIniClass names the program's keys, supplies their
 * defaults and fixes its file's path when it is built. Writes are checked for keeping other lines,
 * permissions and links, and for leaving the file byte for byte as it was when
 * TSettingsWriterOverride forces the writer to fail while the override is alive. Files that cannot
 * be read and files that are too large raise named errors, unless KeepUnwrittenValues is given a
 * report callback; the instance then reports once and keeps its values in memory.
 */
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "sources/IniClass.h"

#include "PdbBuilder.h"
#include "UnwritableFile.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

using testsupport::ReadFileBytes;
using testsupport::RunningAsRoot;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// The name's own status: a link, also one in a loop, is looked at itself.
int StatOfName(const std::string& name, struct stat& info) {
#ifdef _WIN32 // no links among these cases
    return ::stat(name.c_str(), &info);
#else
    // lstat does not follow a link, so even a link in a loop gives 0 and the link's own inode and
    // mode.
    return ::lstat(name.c_str(), &info);
#endif
}

// A new key joins its existing section, a changed key is replaced where it stands, and the comment
// and blank line survive the rewrite.
TEST(IniFile, WritingAKeyKeepsEveryOtherLine) {
    TempDir dir;
    const auto file = dir.File("settings.ini");
    WriteFileBytes(file, "; kept comment\n[Files]\nInPut=/a/b.pdb\n\n[Other]\nx=1\n");
    platform::TIniFile ini(file);
    ini.WriteString("Files", "OutPut", "/a/out.csv");
    ini.WriteString("Other", "x", "2");
    ini.UpdateFile();

    platform::TIniFile again(file);
    EXPECT_EQ(again.ReadString("Files", "InPut", ""), "/a/b.pdb");
    EXPECT_EQ(again.ReadString("Files", "OutPut", ""), "/a/out.csv");
    EXPECT_EQ(again.ReadString("Other", "x", ""), "2");
    EXPECT_NE(ReadFileBytes(file).find("; kept comment"), std::string::npos);
    EXPECT_NE(ReadFileBytes(file).find("InPut=/a/b.pdb"), std::string::npos); // no blanks around =
}

// Sections and keys match without regard to case for both reads and writes, so writing under NOTE
// updates the stored note key and keeps its spelling.
TEST(IniFile, NamesMatchWithoutRegardToCase) {
    TempDir dir;
    const auto file = dir.File("settings.ini");
    WriteFileBytes(file, "[exportoptions1]\nnote=0\n");
    platform::TIniFile ini(file);
    EXPECT_EQ(ini.ReadString("ExportOptions1", "Note", "1"), "0");
    ini.WriteString("EXPORTOPTIONS1", "NOTE", "1");
    ini.UpdateFile();
    EXPECT_EQ(platform::TIniFile(file).ReadString("ExportOptions1", "Note", "?"), "1");
    EXPECT_EQ(ReadFileBytes(file).find("NOTE"), std::string::npos); // the existing key is reused
}

TEST(IniFile, ValuesReadBackUnchanged) {
    TempDir dir;
    const auto file = dir.File("settings.ini");
    // Each value tests a line-based format: leading and trailing blanks, an equals sign, comment
    // characters, quotes, a backslash path and non-ASCII bytes. The last one holds newlines that
    // would otherwise start a new section and add a forged InPut key.
    const std::string values[] = {"", " leading", "trailing ", "with = sign", "C:\\Palm\\x.pdb",
                                  "/home/u/Übersicht.pdb", "a;b#c", "a \"quoted\" word",
                                  "two\nlines\n[Files]\nInPut=injected"};
    {
        platform::TIniFile ini(file);
        int i = 0;
        for (const auto& value : values)
            ini.WriteString("S", "k" + std::to_string(i++), value);
        ini.UpdateFile();
    }
    platform::TIniFile ini(file);
    int i = 0;
    for (const auto& value : values) {
        const auto key = "k" + std::to_string(i++);
        // HasKey must hold even for the empty value, so an empty string is stored, not dropped.
        EXPECT_TRUE(ini.HasKey("S", key));
        EXPECT_EQ(ini.ReadString("S", key, "default"), value) << key;
    }
}

// A missing file reads as empty, a missing section or key gives the caller's default, and HasKey
// tells an absent key from a stored one.
TEST(IniFile, MissingFileSectionOrKeyGivesTheDefault) {
    TempDir dir;
    platform::TIniFile missing(dir.File("none.ini"));
    EXPECT_EQ(missing.ReadString("Files", "InPut", "d"), "d");
    WriteFileBytes(dir.File("some.ini"), "[Files]\nInPut=x\n");
    platform::TIniFile some(dir.File("some.ini"));
    EXPECT_EQ(some.ReadString("Control", "ActivePage", "Main"), "Main");
    EXPECT_EQ(some.ReadString("Files", "OutPut", ""), "");
    EXPECT_FALSE(some.HasKey("Files", "OutPut"));
}

TEST(IniFile, AFailedWriteRaisesAndLeavesTheFileAsItWas) {
    // The write fails by the writer, whoever runs the test, and by a file without write
    // permission, which does not stop root.
    for (const bool readOnly : {false, true}) {
        if (readOnly && RunningAsRoot())
            continue;
        TempDir dir;
        const auto file = dir.File("settings.ini");
        const std::string before = "[Files]\nInPut=/x.pdb\n";
        WriteFileBytes(file, before);
        // The override is in force only while the optional holds it, so it stays empty in the
        // read-only case.
        std::optional<platform::TSettingsWriterOverride> failing;
        if (readOnly)
            ::chmod(file.c_str(), 0444);
        else
            failing.emplace([](const std::string&, std::string_view) { return false; });
        platform::TIniFile ini(file);
        ini.WriteString("Files", "InPut", "/y.pdb");
        try {
            ini.UpdateFile();
            ADD_FAILURE() << "no write error";
        } catch (const platform::ESettingsWriteError& error) {
            // The error names the settings file both through FileName() and in its message.
            EXPECT_EQ(error.FileName(), file);
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos);
        }
        // Either way of failing must leave the original bytes, so a failed UpdateFile never leaves
        // a partly written file.
        EXPECT_EQ(ReadFileBytes(file), before);
    }
}

// Here the forced failure is checked by error type alone, along with the unchanged bytes.
TEST(IniFile, AFailedReplacementLeavesTheFileAsItWas) {
    TempDir dir;
    const auto file = dir.File("settings.ini");
    const std::string before = "[Files]\nInPut=/x.pdb\n";
    WriteFileBytes(file, before);
    const platform::TSettingsWriterOverride failing(
        [](const std::string&, std::string_view) { return false; });
    platform::TIniFile ini(file);
    ini.WriteString("Files", "InPut", "/y.pdb");
    EXPECT_THROW(ini.UpdateFile(), platform::ESettingsWriteError);
    EXPECT_EQ(ReadFileBytes(file), before);
}

#ifndef _WIN32 // a symbolic link needs rights Windows users seldom have
// Links to a victim file are planted under names a writer could use for a temporary copy beside
// the settings file. The update must succeed without writing through them, without turning the
// settings file into a link, and without adding or removing any name in the folder.
TEST(IniFile, AWriteNeverFollowsALinkPlantedBesideTheFile) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    const auto victim = dir.File("victim");
    WriteFileBytes(file, "[Files]\nInPut=/x.pdb\n");
    WriteFileBytes(victim, "precious");
    // The names an older version wrote through, and a few a guesser might try.
    for (const char* planted : {".tmp~", ".tmp", "~", ".new"})
        std::filesystem::create_symlink(victim, file + planted);
    // Comparing the folder's names before and after shows any temporary file left behind or any
    // planted link removed.
    const auto namesBefore = testsupport::FolderNames(dir.Path());

    platform::TIniFile ini(file);
    ini.WriteString("Files", "InPut", "/y.pdb");
    ini.UpdateFile();

    EXPECT_EQ(ReadFileBytes(victim), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(platform::TIniFile(file).ReadString("Files", "InPut", ""), "/y.pdb");
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), namesBefore);
}
#endif

#ifndef _WIN32 // the permission bits of POSIX
// Through a relative link, the update must write the target, keep the target's old key and its
// 0640 mode, and leave the link as a link with its text unchanged.
TEST(IniFile, ASettingsFileThatIsALinkStaysOneAndItsTargetIsWritten) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    const auto target = dir.File("real/settings.ini");
    WriteFileBytes(target, "[Files]\nInPut=/x.pdb\n");
    ::chmod(target.c_str(), 0640);
    const auto link = dir.File("KovarinToCSV.ini");
    // A relative link text counts from the link's folder, not from the current one.
    std::filesystem::create_symlink("real/settings.ini", link);

    platform::TIniFile ini(link);
    ini.WriteString("Files", "OutPut", "/out.csv");
    ini.UpdateFile();

    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), "real/settings.ini");
    EXPECT_EQ(platform::TIniFile(target).ReadString("Files", "OutPut", ""), "/out.csv");
    EXPECT_EQ(platform::TIniFile(target).ReadString("Files", "InPut", ""), "/x.pdb");
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    // Only the target's own name may remain in its folder, so no temporary file is left there.
    EXPECT_EQ(testsupport::FolderNames(dir.File("real")), std::set<std::string>{"settings.ini"});
}

// A settings file names the user's files and folders: a new one is the user's alone.
TEST(IniFile, AWriteKeepsThePermissionsOfTheFileAndMakesANewFileTheUsersAlone) {
    TempDir dir;
    const auto kept = dir.File("kept.ini");
    WriteFileBytes(kept, "[Files]\nInPut=/x.pdb\n");
    ::chmod(kept.c_str(), 0604);
    const auto fresh = dir.File("fresh.ini");
    // A umask of 022 would make a new file 0644. The old mask is saved and put back after the
    // loop, so later tests see the process's own mask.
    const mode_t mask = ::umask(022);
    for (const auto& file : {kept, fresh}) {
        platform::TIniFile ini(file);
        ini.WriteString("Files", "OutPut", "/out.csv");
        ini.UpdateFile();
    }
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(kept.c_str(), &info), 0);
    // The existing file keeps its own 0604 mode, not one derived from the umask.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    ASSERT_EQ(::stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u); // not the 0644 the umask would give
}
#endif

// A settings file that is there but cannot be read holds keys nobody knows: it is never taken
// for one without keys (every flag, no date range). Without a report every read and write raises
// the error naming it and why; the window's way reports it once and runs on the defaults. It is
// never replaced: rewriting it would keep only the keys being written.
TEST(IniFile, ASettingsFileThatCannotBeReadIsAnErrorOrToldOnceAndIsNeverReplaced) {
    // needsNonRoot marks a case that root could read anyway. why is the system reason the error
    // message carries after the file name.
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        bool needsNonRoot;
        const char* why;
    };
    std::vector<Case> cases;
    // UnreadableKinds comes from the test support and gives each kind a name, a way to make it and
    // its reason text.
    for (const auto& kind : testsupport::UnreadableKinds())
        cases.push_back({kind.what, kind.make, false, kind.why});
#ifndef _WIN32 // Windows has no file without read rights
    // Rewriting it would keep only the key being written.
    cases.push_back({"file without read permission",
                     [](const std::string& path) {
                         WriteFileBytes(path, "[Files]\nInPut=/x.pdb\n[Control]\nActivePage=Projekte\n");
                         ::chmod(path.c_str(), 0200);
                     },
                     true, "Permission denied"});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && RunningAsRoot())
            continue;
        TempDir dir;
        const auto file = dir.File("KovarinToCSV.ini");
        c.make(file);
        struct stat before {};
        // The name's status is taken before and compared after, to show the file was neither
        // replaced nor changed in mode or size.
        ASSERT_EQ(StatOfName(file, before), 0);
        // The exact text every raise and the single report must carry, for example the path
        // followed by cannot be read: Permission denied.
        const std::string error = "The settings file " + file + " cannot be read: " + c.why + ".";

        // Without KeepUnwrittenValues, reads as well as writes raise.
        const TIniClass settings(file);
        const auto raises = [&](const std::function<void()>& use) {
            try {
                use();
                ADD_FAILURE() << "no error";
            } catch (const platform::ESettingsUnreadable& raised) {
                EXPECT_EQ(raised.what(), error);
            }
        };
        raises([&] { settings.ReadActivePage(); });
        raises([&] { settings.ReadExportOption("Note"); });
        raises([&] { settings.WriteOutputFile("/out.csv"); });

        // With the callback, the same file gives defaults instead: Main for the page and true for
        // an export option.
        const TIniClass window(file);
        std::vector<std::string> reports;
        window.KeepUnwrittenValues(
            [&](const platform::EKovarinError& told) { reports.push_back(told.what()); });
        EXPECT_EQ(window.ReadActivePage(), "Main");
        EXPECT_TRUE(window.ReadExportOption("Note"));
        window.WriteOutputFile("/out.csv");
        window.WriteStartDate(platform::TDate());
        EXPECT_EQ(window.ReadOutputFile(), "/out.csv"); // kept for the session
        // Five uses of the file, but only one report.
        EXPECT_EQ(reports, std::vector<std::string>{error});

        struct stat after {};
        ASSERT_EQ(StatOfName(file, after), 0);
        // Same inode, mode and size, so the written output file and start date were kept only in
        // memory.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(testsupport::FolderNames(dir.Path()), std::set<std::string>{"KovarinToCSV.ini"});
    }
}

TEST(IniFile, AFolderThatCannotBeWrittenRaisesTheWriteError) {
    EXPECT_THROW(
        {
            platform::TIniFile ini("/nonexistent-folder/KovarinToCSV.ini");
            ini.WriteString("Files", "InPut", "x");
            ini.UpdateFile();
        },
        platform::ESettingsWriteError);
}

// The path is grown past 200 characters, and the settings file must still be named and created in
// that folder.
TEST(IniClass, LivesInTheCurrentFolderWhateverItsLength) {
    TempDir dir;
    std::string deep = dir.Path();
    while (deep.size() < 200)
        deep += "/a-rather-long-folder-name";
    std::filesystem::create_directories(deep);
    testsupport::ScopedCurrentDirectory cd(deep);
    // The default constructor takes the current folder at the moment it runs.
    TIniClass settings;
    EXPECT_EQ(settings.GetDirectory(), std::filesystem::current_path().string());
    EXPECT_EQ(settings.GetFileName(), platform::JoinPath(settings.GetDirectory(), "KovarinToCSV.ini"));
    settings.WriteInputFile("/x.pdb");
    EXPECT_TRUE(std::filesystem::exists(deep + "/KovarinToCSV.ini"));
}

// The path is resolved at construction, so changing the current folder afterwards does not move
// where the instance writes.
TEST(IniClass, PathIsFixedAtConstruction) {
    TempDir first, second;
    std::optional<TIniClass> settings;
    {
        testsupport::ScopedCurrentDirectory cd(first.Path());
        // Built while first is the current folder; leaving the scope restores the previous one.
        settings.emplace();
    }
    testsupport::ScopedCurrentDirectory cd(second.Path());
    settings->WriteOutputFile("/out.csv");
    EXPECT_TRUE(std::filesystem::exists(first.File("KovarinToCSV.ini")));
    EXPECT_FALSE(std::filesystem::exists(second.File("KovarinToCSV.ini")));
}

// With no file, the defaults are empty file names, the Main and Contracts 1 pages, 1 January 1990
// for both dates, an empty interface and true for any export option. The Has checks stay false
// because nothing is stored.
TEST(IniClass, DefaultsWithoutAFile) {
    TempDir dir;
    TIniClass settings(dir.File("KovarinToCSV.ini"));
    EXPECT_EQ(settings.ReadInputFile(), "");
    EXPECT_EQ(settings.ReadOutputFile(), "");
    EXPECT_EQ(settings.ReadActivePage(), "Main");
    EXPECT_EQ(settings.ReadActiveFieldPage(), "Contracts 1");
    EXPECT_EQ(settings.ReadStartDate(), platform::EncodeDate(1990, 1, 1));
    EXPECT_EQ(settings.ReadEndDate(), platform::EncodeDate(1990, 1, 1));
    EXPECT_FALSE(settings.HasStartDate());
    EXPECT_FALSE(settings.HasActivePage());
    EXPECT_FALSE(settings.HasActiveFieldPage());
    EXPECT_EQ(settings.ReadInterface(), "");
    EXPECT_TRUE(settings.ReadExportOption("Note"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("KovarinToCSV.ini"))); // reading creates nothing
}

// Each text setting lands under its own section and key with no blanks around the equals sign.
// Writing an empty input file keeps the key with an empty value instead of removing it.
TEST(IniClass, TextSettingsRoundTripUnderTheirKeys) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    TIniClass settings(file);
    settings.WriteInputFile("/data/KovarinDB.pdb");
    settings.WriteOutputFile("/data/out.csv");
    settings.WriteActivePage("Einträge");
    settings.WriteActiveFieldPage("Projekte 2");
    EXPECT_EQ(settings.ReadInputFile(), "/data/KovarinDB.pdb");
    EXPECT_EQ(settings.ReadOutputFile(), "/data/out.csv");
    EXPECT_EQ(settings.ReadActivePage(), "Einträge");
    EXPECT_EQ(settings.ReadActiveFieldPage(), "Projekte 2");
    const auto text = ReadFileBytes(file);
    for (const char* line : {"[Files]", "InPut=/data/KovarinDB.pdb", "OutPut=/data/out.csv",
                             "[Control]", "ActivePage=Einträge", "ActiveFieldPage=Projekte 2"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    settings.WriteInputFile("");
    EXPECT_EQ(settings.ReadInputFile(), "");
    // kSettingsLineEnd is the line end the writer uses, so the match shows the value is empty up
    // to the end of its line.
    EXPECT_NE(ReadFileBytes(file).find(std::string("InPut=") + testsupport::kSettingsLineEnd),
              std::string::npos); // kept as an empty value
}

// Page names stored as single Windows-1252 bytes are read back as UTF-8, while file names keep
// their raw bytes. A page name written back is stored in UTF-8.
TEST(IniClass, PageNamesWrittenOnWindowsReadAsWindows1252AndFileNamesStayBytes) {
    // A settings file brought along from Windows holds its texts in Windows-1252.
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, "[Files]\nInPut=/data/Eintr\xE4ge.pdb\nOutPut=/data/\xFC.csv\n"
                         "[Control]\nActivePage=Eintr\xE4ge\nActiveFieldPage=Vertr\xE4ge 2\n");
    TIniClass settings(file);
    EXPECT_EQ(settings.ReadActivePage(), "Einträge");
    EXPECT_EQ(settings.ReadActiveFieldPage(), "Verträge 2");
    // On Linux a file name is bytes: taken as stored.
    EXPECT_EQ(settings.ReadInputFile(), "/data/Eintr\xE4ge.pdb");
    EXPECT_EQ(settings.ReadOutputFile(), "/data/\xFC.csv");

    // Written back in UTF-8, and read as such.
    settings.WriteActivePage(settings.ReadActivePage());
    EXPECT_NE(ReadFileBytes(file).find(std::string("ActivePage=Einträge") +
                                       testsupport::kSettingsLineEnd),
              std::string::npos);
    // Once stored in UTF-8, the page name must read back unchanged, not be decoded a second time.
    EXPECT_EQ(settings.ReadActivePage(), "Einträge");
}

// Both line ends must parse alike; a CR left on a value would, for example, stop SYear=2001 from
// converting.
TEST(IniClass, SettingsWithEitherLineEndReadTheSame) {
    const char* const lines[] = {"[Files]", "InPut=/data/KovarinDB.pdb", "[Control]",
                                 "ActivePage=Projekte", "[ExportOptions1]", "Note=0", "Date=1",
                                 "SYear=2001", "SMonth=2", "SDay=3"};
    for (const char* end : {"\n", "\r\n"}) {
        SCOPED_TRACE(end[0] == '\r' ? "CR LF" : "LF");
        TempDir dir;
        std::string text;
        for (const char* line : lines)
            text += std::string(line) + end;
        WriteFileBytes(dir.File("KovarinToCSV.ini"), text);
        const TIniClass settings(dir.File("KovarinToCSV.ini"));
        EXPECT_EQ(settings.ReadInputFile(), "/data/KovarinDB.pdb");
        EXPECT_EQ(settings.ReadActivePage(), "Projekte");
        EXPECT_FALSE(settings.ReadExportOption("Note"));
        EXPECT_TRUE(settings.ReadExportOption("Date"));
        // SYear, SMonth and SDay together make up the start date.
        EXPECT_EQ(settings.ReadStartDate(), platform::EncodeDate(2001, 2, 3));
    }
}

// Has tells a stored value from a default even when the two are equal. Interface is read exactly
// as stored, and writes of other keys leave it in place.
TEST(IniClass, StoredPagesAreToldFromTheDefaultsAndTheInterfaceIsReadAsStored) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    // The defaults' own values, stored: a stored "Main" is the user's choice, not a missing key.
    WriteFileBytes(file, "[Control]\nActivePage=Main\nInterface=English\n");
    TIniClass settings(file);
    EXPECT_TRUE(settings.HasActivePage());
    EXPECT_FALSE(settings.HasActiveFieldPage());
    EXPECT_EQ(settings.ReadInterface(), "English");
    settings.WriteActiveFieldPage("Contracts 1");
    EXPECT_TRUE(settings.HasActiveFieldPage());
    // Only the user writes the interface key; the program's writes keep it.
    EXPECT_EQ(settings.ReadInterface(), "English");
}

// Each end of the range is stored as three keys, S for start and E for end. A date such as 5 March
// 2001 gives SMonth=3 and SDay=5, with no leading zeros.
TEST(IniClass, DatesAreWrittenAsPlainDecimals) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    TIniClass settings(file);
    settings.WriteStartDate(platform::EncodeDate(2001, 3, 5));
    settings.WriteEndDate(platform::EncodeDate(2002, 12, 31));
    const auto text = ReadFileBytes(file);
    for (const char* line : {"[ExportOptions1]", "SYear=2001", "SMonth=3", "SDay=5", "EYear=2002",
                             "EMonth=12", "EDay=31"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(settings.ReadStartDate(), platform::EncodeDate(2001, 3, 5));
    EXPECT_EQ(settings.ReadEndDate(), platform::EncodeDate(2002, 12, 31));
    EXPECT_TRUE(settings.HasStartDate());
    EXPECT_TRUE(settings.HasEndDate());
}

// RemoveStartDate deletes only SYear, SMonth and SDay, keeping Note and the end date.
TEST(IniClass, RemovingAnEndOfTheRangeTakesItsKeysAndLeavesTheRest) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, "[ExportOptions1]\nSYear=2001\nSMonth=3\nSDay=5\nNote=0\n"
                         "EYear=2002\nEMonth=12\nEDay=31\n");
    const TIniClass settings(file);
    settings.RemoveStartDate();
    EXPECT_FALSE(settings.HasStartDate());
    EXPECT_TRUE(settings.HasEndDate());
    const auto text = ReadFileBytes(file);
    for (const char* key : {"SYear", "SMonth", "SDay"})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    EXPECT_FALSE(settings.ReadExportOption("Note"));
    settings.RemoveEndDate();
    EXPECT_FALSE(TIniClass(file).HasEndDate());
    // Removing what is not there changes nothing.
    settings.RemoveEndDate();
    EXPECT_FALSE(settings.HasEndDate());
}

// When the writer fails, a removal is kept in memory like a failed write. This instance then sees
// no start date while a fresh reader of the file still does. The next write that works stores the
// removal along with its own change, with one report in all.
TEST(IniClass, ARemovalTheFileCannotTakeIsKeptForTheSessionLikeAWrite) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, "[ExportOptions1]\nSYear=2001\nSMonth=3\nSDay=5\n");
    std::vector<std::string> reports;
    const TIniClass settings(file);
    settings.KeepUnwrittenValues(
        [&](const platform::EKovarinError& error) { reports.push_back(error.what()); });
    {
        const platform::TSettingsWriterOverride failing(
            [](const std::string&, std::string_view) { return false; });
        settings.RemoveStartDate();
        EXPECT_FALSE(settings.HasStartDate());
        EXPECT_TRUE(TIniClass(file).HasStartDate());
    }
    // The next write that works takes the removal along.
    settings.WriteExportOption("Note", false);
    EXPECT_FALSE(TIniClass(file).HasStartDate());
    EXPECT_EQ(reports.size(), 1u);
}

// contents follows the [ExportOptions1] line; year, month and day matter only when expected is Ok.
struct StoredDateCase {
    const char* contents;
    enum { Ok, ConvertError, DateError } expected;
    int year, month, day;
};

class StoredStartDateTest : public testing::TestWithParam<StoredDateCase> {};

TEST_P(StoredStartDateTest, ReadsOrRaises) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, std::string("[ExportOptions1]\n") + GetParam().contents);
    TIniClass settings(file);
    switch (GetParam().expected) {
    case StoredDateCase::Ok:
        EXPECT_EQ(settings.ReadStartDate(),
                  platform::EncodeDate(GetParam().year, GetParam().month, GetParam().day));
        break;
    case StoredDateCase::ConvertError:
        EXPECT_THROW(settings.ReadStartDate(), platform::EConvertError);
        break;
    case StoredDateCase::DateError:
        EXPECT_THROW(settings.ReadStartDate(), platform::EDateError);
        break;
    }
}

// Missing parts come from the default date, so SMonth=2 alone gives 1 February 1990, and leading
// zeros are accepted. 31 April, month 13, 29 February 2001 and the years 0 and 10000 raise
// EDateError. Letters, an empty value and a fraction raise EConvertError.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredStartDateTest,
    testing::Values(
        StoredDateCase{"SYear=2001\nSMonth=03\nSDay=05\n", StoredDateCase::Ok, 2001, 3, 5},
        StoredDateCase{"SMonth=2\n", StoredDateCase::Ok, 1990, 2, 1},
        StoredDateCase{"SYear=2001\nSMonth=4\nSDay=31\n", StoredDateCase::DateError, 0, 0, 0},
        StoredDateCase{"SYear=2001\nSMonth=13\n", StoredDateCase::DateError, 0, 0, 0},
        StoredDateCase{"SYear=2001\nSMonth=2\nSDay=29\n", StoredDateCase::DateError, 0, 0, 0},
        StoredDateCase{"SYear=0\n", StoredDateCase::DateError, 0, 0, 0},
        StoredDateCase{"SYear=10000\n", StoredDateCase::DateError, 0, 0, 0},
        StoredDateCase{"SYear=abc\n", StoredDateCase::ConvertError, 0, 0, 0},
        StoredDateCase{"SDay=\n", StoredDateCase::ConvertError, 0, 0, 0},
        StoredDateCase{"SMonth=1.5\n", StoredDateCase::ConvertError, 0, 0, 0}));

// Only the exact text 1 sets an option: 0, yes, true, 2, the empty value and a quoted 1 with a
// blank all read as false. A missing key gives true, and writing false stores 0.
TEST(IniClass, ExportOptionIsSetOnlyForTheExactTextOne) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, "[ExportOptions1]\nA=1\nB=0\nC=yes\nD=true\nE=2\nF=\nG=\" 1\"\n");
    TIniClass settings(file);
    EXPECT_TRUE(settings.ReadExportOption("A"));
    for (const char* key : {"B", "C", "D", "E", "F", "G"})
        EXPECT_FALSE(settings.ReadExportOption(key)) << key;
    EXPECT_TRUE(settings.ReadExportOption("Missing"));
    settings.WriteExportOption("B", true);
    settings.WriteExportOption("A", false);
    EXPECT_TRUE(settings.ReadExportOption("B"));
    EXPECT_FALSE(settings.ReadExportOption("A"));
    EXPECT_NE(ReadFileBytes(file).find("A=0"), std::string::npos);
}

// Reads fall back to the defaults when the folder is missing, but each write raises the write
// error.
TEST(IniClass, WriteErrorNamesTheSettingsFile) {
    TIniClass settings("/nonexistent-folder/KovarinToCSV.ini");
    EXPECT_EQ(settings.ReadInputFile(), "");
    EXPECT_THROW(settings.WriteStartDate(platform::TDate()), platform::ESettingsWriteError);
    EXPECT_THROW(settings.WriteExportOption("Note", true), platform::ESettingsWriteError);
}

} // namespace

namespace {

// Rewrites a file in place with bytes of the same length and gives it back its old modification
// time: only its change time and contents tell it apart.
void RewriteInPlaceKeepingTheTime(const std::string& file, const std::string& bytes) {
    // Saved first, because the write below moves the modification time.
    const auto modified = std::filesystem::last_write_time(file);
    // r+b writes over the existing bytes without truncating or replacing the file, so its inode
    // stays, and with equal length so does its size.
    std::FILE* out = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(out, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    // Putting the old time back leaves the change time and the contents as the only differences.
    std::filesystem::last_write_time(file, modified);
}

// Each read takes the file as it is now, even after a change that keeps size and modification
// time. Each write starts from the current file, so one instance's write does not undo another's.
TEST(IniClass, ReadsSeeEveryChangeOfTheFileAndWritesNeverPutBackAStaleCopy) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, "[ExportOptions1]\nNote=1\n");
    const TIniClass first(file);
    const TIniClass second(file);
    EXPECT_TRUE(first.ReadExportOption("Note"));

    // Same length and same time, but Note=1 becomes Note=0.
    RewriteInPlaceKeepingTheTime(file, "[ExportOptions1]\nNote=0\n");
    EXPECT_FALSE(first.ReadExportOption("Note"));

    // Each writer starts from the file as it is now, not from what it read before.
    EXPECT_TRUE(second.ReadExportOption("Date"));
    first.WriteExportOption("Date", false);
    // second writes after first; if second wrote back the copy it read earlier, Date would turn
    // true again.
    second.WriteExportOption("Billable", false);
    EXPECT_FALSE(second.ReadExportOption("Date"));
    EXPECT_FALSE(first.ReadExportOption("Billable"));
    EXPECT_FALSE(first.ReadExportOption("Note"));

    // With the file gone, reads give the defaults, not an earlier copy.
    std::filesystem::remove(file);
    EXPECT_TRUE(first.ReadExportOption("Note"));
    EXPECT_EQ(first.ReadActivePage(), "Main");
}

} // namespace

namespace {

// A settings file of the given size: a key first, the rest a hole that takes no room on disk.
void WriteSparseSettings(const std::string& file, std::int64_t size) {
    WriteFileBytes(file, "[Files]\nInPut=/a/b.pdb\n");
    // Growing the file past the written text leaves the key at the start and zeros after it.
    std::filesystem::resize_file(file, static_cast<std::uintmax_t>(size));
}

// Exactly MaxSize bytes is still read and the key is found. One byte more, 1 GiB or 4 GiB must
// raise ESettingsTooLarge before reading, with the size in the message. 4 GiB does not fit in 32
// bits.
TEST(IniFile, AFileLargerThanAnySettingsFileIsRefusedUnread) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteSparseSettings(file, platform::TIniFile::MaxSize);
    EXPECT_EQ(platform::TIniFile(file).ReadString("Files", "InPut", ""), "/a/b.pdb");

    for (const std::int64_t size :
         {platform::TIniFile::MaxSize + 1, std::int64_t{1} << 30, std::int64_t{4} << 30}) {
        WriteSparseSettings(file, size);
        try {
            platform::TIniFile ini(file);
            ADD_FAILURE() << size << " bytes were read";
        } catch (const platform::ESettingsTooLarge& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The settings file " + file + " is too large to be a settings file (" +
                          std::to_string(size) + " bytes).");
        }
    }

    // A file within the size that holds more lines than any settings file: a million keys would
    // cost seconds and a hundred megabytes to read.
    std::string lines = "[ExportOptions1]\n";
    // The section line plus MaxLines - 1 keys makes exactly MaxLines lines, which still read. One
    // more line raises, and the message's 100001 is one past MaxLines.
    for (int k = 1; k < platform::TIniFile::MaxLines; ++k)
        lines += "K=1\n";
    WriteFileBytes(file, lines);
    EXPECT_EQ(platform::TIniFile(file).ReadString("ExportOptions1", "K", ""), "1");
    std::string crLines = lines;
    // Lone CR ends count as line ends too, so a file using only CR is held to the same limit.
    std::replace(crLines.begin(), crLines.end(), '\n', '\r');
    for (const std::string& tooMany : {lines + "X=1\n", crLines + "X=1\r"}) {
        WriteFileBytes(file, tooMany);
        try {
            platform::TIniFile ini(file);
            ADD_FAILURE() << "a file of too many lines was read";
        } catch (const platform::ESettingsTooLarge& error) {
            EXPECT_EQ(std::string(error.what()), "The settings file " + file +
                                                     " is too large to be a settings file (100001 "
                                                     "lines).");
        }
    }
}

// A session is an instance given KeepUnwrittenValues, together with its copies. While writes fail,
// every value written is kept and read back by both, with one report for all. An instance built
// separately reads only the file and still raises.
TEST(IniClass, ValuesTheFileCannotTakeAreKeptForTheSessionAndToldOnce) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteFileBytes(file, "[Files]\nInPut=/old.pdb\n");
    const std::string before = ReadFileBytes(file);
    std::vector<std::string> reports;
    const TIniClass settings(file);
    settings.KeepUnwrittenValues(
        [&](const platform::EKovarinError& error) { reports.push_back(error.what()); });
    // The copy shares the kept values: what sameSession writes, settings reads back.
    const TIniClass sameSession = settings;
    const TIniClass otherSession(file);
    {
        const platform::TSettingsWriterOverride failing(
            [](const std::string&, std::string_view) { return false; });
        settings.WriteInputFile("/new.pdb");
        sameSession.WriteOutputFile("/out.csv");
        sameSession.WriteStartDate(platform::EncodeDate(2001, 3, 5));
        settings.WriteExportOption("Note", false);
        settings.WriteActivePage("Einträge");
        // Five failed writes give one report, with the plain write error text.
        EXPECT_EQ(reports, std::vector<std::string>{"Unable to write to " + file});
        EXPECT_EQ(ReadFileBytes(file), before);
        for (const TIniClass* reader : {&settings, &sameSession}) {
            EXPECT_EQ(reader->ReadInputFile(), "/new.pdb");
            EXPECT_EQ(reader->ReadOutputFile(), "/out.csv");
            EXPECT_TRUE(reader->HasStartDate());
            EXPECT_EQ(reader->ReadStartDate(), platform::EncodeDate(2001, 3, 5));
            EXPECT_FALSE(reader->ReadExportOption("Note"));
            EXPECT_TRUE(reader->ReadExportOption("Date")); // not written: the file's default
            EXPECT_TRUE(reader->HasActivePage());
            EXPECT_EQ(reader->ReadActivePage(), "Einträge");
        }
        // Another session knows nothing of them, and its writes still raise.
        EXPECT_EQ(otherSession.ReadInputFile(), "/old.pdb");
        // otherSession has no report callback, so its failed write raises.
        EXPECT_THROW(otherSession.WriteInputFile("/x.pdb"), platform::ESettingsWriteError);
    }

    // The failure has passed: the next write stores what the session kept along with it.
    settings.WriteExportOption("Date", false);
    const TIniClass stored(file);
    EXPECT_EQ(stored.ReadInputFile(), "/new.pdb");
    EXPECT_EQ(stored.ReadOutputFile(), "/out.csv");
    EXPECT_EQ(stored.ReadStartDate(), platform::EncodeDate(2001, 3, 5));
    EXPECT_FALSE(stored.ReadExportOption("Note"));
    EXPECT_FALSE(stored.ReadExportOption("Date"));
    EXPECT_EQ(stored.ReadActivePage(), "Einträge");
    EXPECT_EQ(reports.size(), 1u);
}

// With no callback, an oversized file raises on both read and write. With one, the instance
// reports once, ignores the file's key, keeps its writes in memory and never touches the file.
TEST(IniClass, ASettingsFileTooLargeIsToldOnceAndNeverReadOrWritten) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    WriteSparseSettings(file, platform::TIniFile::MaxSize + 1);
    const platform::TFileStamp before = platform::FileStamp(file);
    ASSERT_TRUE(before.exists);
    // 16777217 is MaxSize + 1, the size written above.
    const std::string message = "The settings file " + file +
                                " is too large to be a settings file (16777217 bytes).";

    // Without a session that keeps values, the error travels on, for reads and writes alike.
    EXPECT_THROW(TIniClass(file).ReadInputFile(), platform::ESettingsTooLarge);
    EXPECT_THROW(TIniClass(file).WriteInputFile("/x.pdb"), platform::ESettingsTooLarge);

    std::vector<std::string> reports;
    const TIniClass settings(file);
    settings.KeepUnwrittenValues(
        [&](const platform::EKovarinError& error) { reports.push_back(error.what()); });
    EXPECT_EQ(settings.ReadInputFile(), ""); // the defaults, not the file's key
    EXPECT_TRUE(settings.ReadExportOption("Note"));
    settings.WriteOutputFile("/out.csv");
    settings.WriteExportOption("Note", false);
    settings.WriteEndDate(platform::EncodeDate(2002, 1, 31));
    EXPECT_EQ(settings.ReadOutputFile(), "/out.csv");
    EXPECT_FALSE(settings.ReadExportOption("Note"));
    EXPECT_EQ(settings.ReadEndDate(), platform::EncodeDate(2002, 1, 31));
    EXPECT_EQ(reports, std::vector<std::string>{message});

    // The same file, untouched: identity, size and times as before.
    EXPECT_TRUE(platform::FileStamp(file) == before);
}

} // namespace
