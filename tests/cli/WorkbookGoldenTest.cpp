// The workbook writer is the program's own: every XML part of a few workbooks is compared with the
// part as it was checked by hand and read by spreadsheet programs (tests/golden/workbook). The
// creation time in docProps/core.xml is the only part that changes from run to run.
//
// After a deliberate change of the workbook, KOVARIN_UPDATE_GOLDEN=1 writes the new parts into the
// golden folder; read them (and open the workbooks) before they are committed.
#include "CliRun.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <unzip.h>

using testsupport::PdbBuilder;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Every part of a zip file by its name; empty when the file is no zip.
std::map<std::string, std::string> Parts(const std::string& file) {
    std::map<std::string, std::string> parts;
    unzFile zip = unzOpen64(file.c_str());
    if (!zip)
        return parts;
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) !=
                UNZ_OK ||
            unzOpenCurrentFile(zip) != UNZ_OK)
            break;
        std::string bytes(static_cast<std::size_t>(info.uncompressed_size), '\0');
        const int got = unzReadCurrentFile(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        unzCloseCurrentFile(zip);
        if (got < 0)
            break;
        bytes.resize(static_cast<std::size_t>(got));
        parts[name] = std::move(bytes);
    }
    unzClose(zip);
    return parts;
}

// The creation and change times of the workbook, which are the time of the run.
std::string Masked(const std::string& name, const std::string& part) {
    if (name != "docProps/core.xml")
        return part;
    static const std::regex time(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)");
    return std::regex_replace(part, time, "YYYY-MM-DDThh:mm:ssZ");
}

// A database whose texts a workbook must carry with care: signs of formulas, line breaks, control
// characters, the file format's own escape, markup, bytes Windows-1252 leaves undefined.
void WriteHostileDatabase(const std::string& folder) {
    const auto entry = [](const std::string& date, const std::string& note,
                          const std::string& project) {
        testsupport::WorkEntryFields fields;
        fields.date = date;
        fields.note = note;
        fields.project = project;
        return testsupport::WorkEntryBytes(fields);
    };
    testsupport::ContractSettingsFields odd;
    odd.weeklyWorkTime = "=A1*2";
    odd.lunchBreak = "-0:30";
    odd.vacationDays = "@cmd";
    PdbBuilder main;
    main.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
    main.Add(testsupport::ContractSettingsBytes(odd)).Add(testsupport::ContractTimesBytes());
    main.Add(entry("01.02.2000", "=HYPERLINK(\"x\")\r\n-1+1\r@SUM(A1)", "+cmd|x"));
    main.Add(entry("02.02.2000", "a_x3_b _X0041_ _x000D_ <b>&amp;</b>", "B\xFCro, \"A\""));
    main.Add(entry("03.02.2000", "bell\x07 \x81\x8D\x8F\x90\x9D tab\t  ", "  blanks  "));
    main.Add(entry("31.12.9999", "", ""));
    main.WriteTo(folder + "/KovarinDB.pdb");
    testsupport::ProjectFields customer;
    customer.shortName = "=Kunde";
    customer.longName = "Kunde, A";
    customer.description = "line one\r\nline two\r=three";
    PdbBuilder projects;
    projects.Add(testsupport::ProjectBytes(customer));
    projects.WriteTo(folder + "/KovarinPrDB.pdb");
}

void CopySample(const std::string& folder) {
    for (const char* name : {"KovarinDB.pdb", "KovarinPrDB.pdb"})
        std::filesystem::copy_file(std::string(KOVARIN_SAMPLES_DIR) + "/" + name,
                                   folder + "/" + name);
}

TEST(WorkbookGolden, EveryPartIsAsCheckedBefore) {
    const struct {
        const char* name;
        void (*database)(const std::string& folder);
        const char* settings;
        std::vector<std::string> options;
    } cases[] = {
        {"sample-german", CopySample, "", {"--language", "German"}},
        {"sample-english", CopySample, "", {"--language", "English"}},
        {"hostile", WriteHostileDatabase, "", {"--language", "German"}},
        {"vertical", WriteHostileDatabase, "[ExportOptions1]\nContractHorizontalGroup=0\n",
         {"--language", "English"}},
        {"empty-range", CopySample, "",
         {"--language", "German", "--from", "2099-01-01", "--to", "2099-01-02"}},
    };
    const bool update = std::getenv("KOVARIN_UPDATE_GOLDEN") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.database(dir.Path());
        WriteFileBytes(dir.File("settings.ini"), c.settings);
        std::vector<std::string> args = {"convert", dir.File("KovarinDB.pdb"), "-o",
                                         dir.File("out.xlsx"), "--settings",
                                         dir.File("settings.ini")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto result = clitest::RunCli(args);
        ASSERT_EQ(result.status, 0) << result.err;
        const auto parts = Parts(dir.File("out.xlsx"));
        ASSERT_FALSE(parts.empty());

        const std::filesystem::path golden = std::filesystem::path(KOVARIN_GOLDEN_DIR) / c.name;
        if (update) {
            std::filesystem::remove_all(golden);
            for (const auto& [name, part] : parts) {
                std::filesystem::create_directories((golden / name).parent_path());
                WriteFileBytes((golden / name).string(), Masked(name, part));
            }
            continue;
        }
        std::map<std::string, std::string> expected;
        for (const auto& file : std::filesystem::recursive_directory_iterator(golden))
            if (file.is_regular_file())
                expected[file.path().lexically_relative(golden).generic_string()] =
                    ReadFileBytes(file.path().string());
        std::vector<std::string> names, expectedNames;
        for (const auto& [name, part] : parts)
            names.push_back(name);
        for (const auto& [name, part] : expected)
            expectedNames.push_back(name);
        EXPECT_EQ(names, expectedNames);
        for (const auto& [name, part] : parts) {
            const auto want = expected.find(name);
            if (want != expected.end()) {
                EXPECT_TRUE(Masked(name, part) == want->second)
                    << name << " differs from " << (golden / name).string();
            }
        }
    }
}

} // namespace
