#include "export/Rfc4180Sink.h"
#include "export/WorkbookSink.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"

#include "PdbBuilder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using testsupport::TempDir;

namespace {

TEST(FileNames, RFC4180GroupFilesTakeTheGroupBeforeTheFileNamesExtension) {
    const std::vector<TGroupKind> all = {TGroupKind::Contracts, TGroupKind::Projects,
                                         TGroupKind::Entries};
    const struct {
        std::string destination;
        std::vector<std::string> names;
    } cases[] = {
        {"out/hours.csv", {"out/hours-contracts.csv", "out/hours-projects.csv", "out/hours-entries.csv"}},
        // A point in a folder's name or at the start of the file's own name is no extension.
        {"v1.0/hours", {"v1.0/hours-contracts", "v1.0/hours-projects", "v1.0/hours-entries"}},
        {"out/.csv", {"out/.csv-contracts", "out/.csv-projects", "out/.csv-entries"}},
#ifdef _WIN32 // "\" ends a folder's name as well
        {R"(C:\v1.0\hours)", {R"(C:\v1.0\hours-contracts)", R"(C:\v1.0\hours-projects)",
                              R"(C:\v1.0\hours-entries)"}},
        {R"(C:\v1.0/sub\.csv)", {R"(C:\v1.0/sub\.csv-contracts)", R"(C:\v1.0/sub\.csv-projects)",
                                 R"(C:\v1.0/sub\.csv-entries)"}},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rfc4180FileNames(c.destination, all), c.names) << c.destination;
    EXPECT_EQ(Rfc4180FileNames("v1.0/hours", {TGroupKind::Entries}),
              std::vector<std::string>{"v1.0/hours"});
}

// Names are UTF-8 inside the program; on disk they must be the same characters, not the bytes
// read in some other code page ("Büro" as "BÃ¼ro").
TEST(FileNames, NamesBeyondASCIIReachTheDiskAsTheirCharacters) {
    TempDir dir;
    const std::string folder = dir.File("Büro €");
    const auto onDiskFolder = std::filesystem::path(dir.Path()) / u8"Büro €";
    std::filesystem::create_directory(onDiskFolder);
    const std::string name = folder + "/Übersicht-Jörg.csv";
    {
        platform::TOutputFile out(name);
        out.Write("Zeile\r\n");
        out.Close();
    }
    const auto onDisk = onDiskFolder / u8"Übersicht-Jörg.csv";
    ASSERT_TRUE(std::filesystem::exists(onDisk));
    EXPECT_EQ(std::filesystem::file_size(onDisk), 7u);
    EXPECT_TRUE(platform::FileExists(name));
    EXPECT_EQ(platform::FileSize(name), 7);
    char bytes[7] = {};
    EXPECT_EQ(platform::TInputFile(name).ReadAt(0, bytes, sizeof bytes), 7u);
    EXPECT_EQ(std::string(bytes, 7), "Zeile\r\n");
    EXPECT_TRUE(platform::SameFile(name, folder + "/../Büro €/Übersicht-Jörg.csv"));

    platform::TReplacementFile replacement(name);
    replacement.Write("neu");
    replacement.Commit();
    EXPECT_EQ(std::filesystem::file_size(onDisk), 3u);
    // Nothing left beside it: the temporary name was made from the same characters.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(onDiskFolder),
                            std::filesystem::directory_iterator()),
              1);
}

// The workbook's zip writer opens its file by name through the C runtime, which reads names in the
// system's code page; a name beyond it (Greek and a snowman beside Windows-1252) still reaches it.
TEST(FileNames, AWorkbookReachesANameBeyondTheCodePage) {
    TempDir dir;
    const auto onDiskFolder = std::filesystem::path(dir.Path()) / u8"Ωμέγα Büro";
    std::filesystem::create_directory(onDiskFolder);
    const std::string name = dir.File("Ωμέγα Büro/Übersicht ☃.xlsx");
    {
        TWorkbookSink sink(name, "German");
        sink.Finish();
    }
    std::ifstream written(onDiskFolder / u8"Übersicht ☃.xlsx", std::ios::binary);
    char start[2] = {};
    written.read(start, 2);
    EXPECT_EQ(std::string(start, 2), "PK"); // a zip file, as every workbook is
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(onDiskFolder),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
