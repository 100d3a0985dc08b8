/*
 * Tests TOptionsClass, which holds the export on/off flags and stores them through TIniClass in
 * the ExportOptions1 section of a settings file. A table of keys with member-pointer getter/setter
 * pairs drives the checks that every flag defaults to set and that each setter writes only its own
 * key at once. Other tests show that only the text "1" reads as set, that other sections and keys
 * survive a write, and that a failed write throws and leaves the value and the file as they were.
 * The last test shows that the default constructor uses the settings file in the current
 * directory.
 */
#include "export/OptionsClass.h"
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "sources/IniClass.h"

#include "PdbBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Lets one loop call any flag's getter and setter through .* instead of a test per flag.
struct TNamedFlag {
    const char* key;
    bool (TOptionsClass::*get)() const;
    void (TOptionsClass::*set)(bool);
};

// Every named pair with the key it must use, spelled out here on purpose.
const TNamedFlag kNamedFlags[] = {
    {"ContractHeaderGroup", &TOptionsClass::GetContractHeaderGroup,
     &TOptionsClass::SetContractHeaderGroup},
    {"ContractGroup", &TOptionsClass::GetContractGroup, &TOptionsClass::SetContractGroup},
    {"ContractHorizontalGroup", &TOptionsClass::GetContractHorizontalGroup,
     &TOptionsClass::SetContractHorizontalGroup},
    {"ProjectHeaderGroup", &TOptionsClass::GetProjectHeaderGroup,
     &TOptionsClass::SetProjectHeaderGroup},
    {"ProjectGroup", &TOptionsClass::GetProjectGroup, &TOptionsClass::SetProjectGroup},
    {"RecordHeaderGroup", &TOptionsClass::GetRecordHeaderGroup,
     &TOptionsClass::SetRecordHeaderGroup},
    {"RecordGroup", &TOptionsClass::GetRecordGroup, &TOptionsClass::SetRecordGroup},
    {"ContractWWT", &TOptionsClass::GetContractWWT, &TOptionsClass::SetContractWWT},
    {"ContractStartDate", &TOptionsClass::GetContractStartDate,
     &TOptionsClass::SetContractStartDate},
    {"ContractVacationDays", &TOptionsClass::GetContractVacationDays,
     &TOptionsClass::SetContractVacationDays},
    {"ContractLunchBreak", &TOptionsClass::GetContractLunchBreak,
     &TOptionsClass::SetContractLunchBreak},
    {"ContractStartTime", &TOptionsClass::GetContractStartTime,
     &TOptionsClass::SetContractStartTime},
    {"ContractEndTime", &TOptionsClass::GetContractEndTime, &TOptionsClass::SetContractEndTime},
    {"ContractWorkingDays", &TOptionsClass::GetContractWorkingDays,
     &TOptionsClass::SetContractWorkingDays},
    {"ContractSunday", &TOptionsClass::GetContractSunday, &TOptionsClass::SetContractSunday},
    {"ContractMonday", &TOptionsClass::GetContractMonday, &TOptionsClass::SetContractMonday},
    {"ContractTuesday", &TOptionsClass::GetContractTuesday, &TOptionsClass::SetContractTuesday},
    {"ContractWednesday", &TOptionsClass::GetContractWednesday,
     &TOptionsClass::SetContractWednesday},
    {"ContractThursday", &TOptionsClass::GetContractThursday, &TOptionsClass::SetContractThursday},
    {"ContractFriday", &TOptionsClass::GetContractFriday, &TOptionsClass::SetContractFriday},
    {"ContractSaturday", &TOptionsClass::GetContractSaturday, &TOptionsClass::SetContractSaturday},
    {"ContractOvertimeCF", &TOptionsClass::GetContractOvertimeCF,
     &TOptionsClass::SetContractOvertimeCF},
    {"ContractSuppressWarning", &TOptionsClass::GetContractSuppressWarning,
     &TOptionsClass::SetContractSuppressWarning},
    {"ContractUnitsize", &TOptionsClass::GetContractUnitsize, &TOptionsClass::SetContractUnitsize},
    {"Date", &TOptionsClass::GetDate, &TOptionsClass::SetDate},
    {"StartTime", &TOptionsClass::GetStartTime, &TOptionsClass::SetStartTime},
    {"EndTime", &TOptionsClass::GetEndTime, &TOptionsClass::SetEndTime},
    {"LunchBreak", &TOptionsClass::GetLunchBreak, &TOptionsClass::SetLunchBreak},
    {"LunchBreakLength", &TOptionsClass::GetLunchBreakLength, &TOptionsClass::SetLunchBreakLength},
    {"Billable", &TOptionsClass::GetBillable, &TOptionsClass::SetBillable},
    {"RecordType", &TOptionsClass::GetRecordType, &TOptionsClass::SetRecordType},
    {"Projects", &TOptionsClass::GetProjects, &TOptionsClass::SetProjects},
    {"Note", &TOptionsClass::GetNote, &TOptionsClass::SetNote},
    {"ProjectsShortName", &TOptionsClass::GetProjectsShortName,
     &TOptionsClass::SetProjectsShortName},
    {"ProjectsLongName", &TOptionsClass::GetProjectsLongName, &TOptionsClass::SetProjectsLongName},
    {"ProjectsDescription", &TOptionsClass::GetProjectsDescription,
     &TOptionsClass::SetProjectsDescription},
    {"ProjectsShowStatistic", &TOptionsClass::GetProjectsShowStatistic,
     &TOptionsClass::SetProjectsShowStatistic},
    {"ProjectsPlannedTime", &TOptionsClass::GetProjectsPlannedTime,
     &TOptionsClass::SetProjectsPlannedTime},
    {"ProjectsCurrency", &TOptionsClass::GetProjectsCurrency, &TOptionsClass::SetProjectsCurrency},
    {"ProjectsProjectEnd", &TOptionsClass::GetProjectsProjectEnd,
     &TOptionsClass::SetProjectsProjectEnd},
    {"ProjectsFixStartCosts", &TOptionsClass::GetProjectsFixStartCosts,
     &TOptionsClass::SetProjectsFixStartCosts},
    {"ProjectsFixWorkingDayCosts", &TOptionsClass::GetProjectsFixWorkingDayCosts,
     &TOptionsClass::SetProjectsFixWorkingDayCosts},
    {"ProjectsFixCostsDay", &TOptionsClass::GetProjectsFixCostsDay,
     &TOptionsClass::SetProjectsFixCostsDay},
    {"ProjectsFixRecordCosts", &TOptionsClass::GetProjectsFixRecordCosts,
     &TOptionsClass::SetProjectsFixRecordCosts},
    {"ProjectsVarCostsUnit", &TOptionsClass::GetProjectsVarCostsUnit,
     &TOptionsClass::SetProjectsVarCostsUnit},
    {"ProjectsCalcVarSeparately", &TOptionsClass::GetProjectsCalcVarSeparately,
     &TOptionsClass::SetProjectsCalcVarSeparately},
    {"ProjectsUnitSize", &TOptionsClass::GetProjectsUnitSize, &TOptionsClass::SetProjectsUnitSize},
};

// Reads with a fresh TIniFile, so the check sees what is on disk rather than what the options
// object holds. "<missing>" marks an absent key and differs from any stored value.
std::string StoredText(const std::string& file, const std::string& key) {
    return platform::TIniFile(file).ReadString("ExportOptions1", key, "<missing>");
}

TEST(OptionsClass, WithoutASettingsFileEveryFlagIsSet) {
    TempDir dir;
    TOptionsClass options{TIniClass(dir.File("KovarinToCSV.ini"))};
    // Stops the test if a flag exists in the class without a row here, instead of letting it go
    // unchecked.
    ASSERT_EQ(std::size(kNamedFlags), ExportFlagCount);
    for (const auto& flag : kNamedFlags)
        EXPECT_TRUE((options.*flag.get)()) << flag.key;
    // Reading the defaults must not create the settings file.
    EXPECT_FALSE(std::filesystem::exists(dir.File("KovarinToCSV.ini")));
}

TEST(OptionsClass, EachNamedSetterWritesItsOwnKeyAndOnlyThat) {
    for (const auto& flag : kNamedFlags) {
        // A fresh directory per flag, so each file holds only what that one setter wrote.
        TempDir dir;
        const auto file = dir.File("KovarinToCSV.ini");
        TOptionsClass options{TIniClass(file)};
        (options.*flag.set)(false);
        EXPECT_FALSE((options.*flag.get)()) << flag.key;
        // Written before the setter returned, under exactly this key and nothing else.
        EXPECT_EQ(ReadFileBytes(file), "[ExportOptions1]" + std::string(testsupport::kSettingsLineEnd) +
                                           flag.key + "=0" + testsupport::kSettingsLineEnd);

        // Reloading from disk shows that the value round-trips. It also shows that no other flag
        // changed, because each other flag still reads as its default, true.
        TOptionsClass reloaded{TIniClass(file)};
        // Compares the addresses of table rows, so false is expected only for the flag just set.
        for (const auto& other : kNamedFlags)
            EXPECT_EQ((reloaded.*other.get)(), &other != &flag) << flag.key << " / " << other.key;
    }
}

// Any stored text except exactly "1" reads as unset, including other truthy spellings and padded
// forms.
TEST(OptionsClass, OnlyTheExactTextOneReadsAsSet) {
    const struct {
        const char* stored;
        bool set;
    } cases[] = {{"1", true},  {"0", false}, {"yes", false}, {"true", false},
                 {"2", false}, {"", false},  {"01", false},  {" 1", false}};
    for (const auto& c : cases) {
        TempDir dir;
        const auto file = dir.File("KovarinToCSV.ini");
        platform::TIniFile ini(file);
        ini.WriteString("ExportOptions1", "Note", c.stored);
        ini.UpdateFile();
        TOptionsClass options{TIniClass(file)};
        EXPECT_EQ(options.GetNote(), c.set) << '"' << c.stored << '"';
        EXPECT_TRUE(options.GetDate()); // its neighbours keep the default
        EXPECT_TRUE(options.GetProjects());
    }
}

// The stored text follows each call: 1 after the first set, 0 after the two false calls, then 1
// again.
TEST(OptionsClass, SettingTheSameValueRewritesTheKey) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    TOptionsClass options{TIniClass(file)};
    options.SetContractUnitsize(true);
    EXPECT_EQ(StoredText(file, "ContractUnitsize"), "1");
    options.SetContractUnitsize(false);
    options.SetContractUnitsize(false);
    EXPECT_EQ(StoredText(file, "ContractUnitsize"), "0");
    options.SetContractUnitsize(true);
    EXPECT_EQ(StoredText(file, "ContractUnitsize"), "1");
    EXPECT_TRUE(options.GetContractUnitsize());
}

TEST(OptionsClass, LeavesTheDateRangeAndOtherSectionsAlone) {
    TempDir dir;
    const auto file = dir.File("KovarinToCSV.ini");
    // Unreadable date numbers would raise if the options read them.
    const std::string before = "[Files]\nInPut=/a/KovarinDB.pdb\n\n[ExportOptions1]\nSYear=x\n"
                               "SMonth=13\nSDay=1\nEYear=2001\nEMonth=2\nEDay=30\nNote=0\n";
    // The file also holds a [Files] section and date keys that are not valid dates, such as a
    // non-number year, month 13 and day 30 of month 2. Constructing and setting a flag must leave
    // them as stored.
    WriteFileBytes(file, before);
    TOptionsClass options{TIniClass(file)};
    EXPECT_FALSE(options.GetNote());
    options.SetBillable(false);
    TIniClass settings(file);
    // Confirms through TIniClass that the [Files] section's input path survived the rewrite.
    EXPECT_EQ(settings.ReadInputFile(), "/a/KovarinDB.pdb");
    for (const char* key : {"SYear", "SMonth", "SDay", "EYear", "EMonth", "EDay"})
        EXPECT_NE(StoredText(file, key), "<missing>") << key;
    EXPECT_EQ(StoredText(file, "SYear"), "x");
    EXPECT_EQ(StoredText(file, "EDay"), "30");
    EXPECT_EQ(StoredText(file, "Billable"), "0");
}

// Makes writes fail in two ways: a read-only file, which is skipped when running as root, and a
// TSettingsWriterOverride whose writer returns false.
TEST(OptionsClass, AFailedWriteKeepsTheOldValueAndTheFile) {
    const struct {
        const char* name;
        bool needsNonRoot;
        void (*block)(const std::string& file);
    } cases[] = {
        {"read-only settings file", true,
         [](const std::string& file) { ::chmod(file.c_str(), 0444); }},
        {"replacement fails", false, nullptr},
    };
    for (const auto& c : cases) {
        if (c.needsNonRoot && testsupport::RunningAsRoot())
            continue; // permissions do not bind root
        TempDir dir;
        const auto file = dir.File("KovarinToCSV.ini");
        const std::string before = "[ExportOptions1]\nNote=1\nDate=0\n";
        WriteFileBytes(file, before);
        TOptionsClass options{TIniClass(file)};
        // Constructed only in the second case and destroyed at the end of each iteration.
        std::optional<platform::TSettingsWriterOverride> failing;
        if (c.block)
            c.block(file);
        else
            failing.emplace([](const std::string&, std::string_view) { return false; });

        // After each throw the getter still returns the old value, so the in-memory flag changes
        // only on a successful write. The byte comparison afterwards shows that nothing was partly
        // written.
        EXPECT_THROW(options.SetNote(false), platform::ESettingsWriteError) << c.name;
        EXPECT_TRUE(options.GetNote()) << c.name;
        EXPECT_THROW(options.SetDate(true), platform::ESettingsWriteError) << c.name;
        EXPECT_FALSE(options.GetDate()) << c.name;
        EXPECT_EQ(ReadFileBytes(file), before) << c.name;
    }
}

// Runs in the temp folder, so the default-constructed object finds the file there.
// ProjectsUnitSize reads the stored 0, and ContractUnitsize, which is absent, reads the default
// true.
TEST(OptionsClass, TheDefaultUsesTheSettingsFileOfTheCurrentFolder) {
    TempDir dir;
    WriteFileBytes(dir.File("KovarinToCSV.ini"), "[ExportOptions1]\nProjectsUnitSize=0\n");
    testsupport::ScopedCurrentDirectory here(dir.Path());
    TOptionsClass options;
    EXPECT_FALSE(options.GetProjectsUnitSize());
    EXPECT_TRUE(options.GetContractUnitsize());
    options.SetProjectsUnitSize(true);
    EXPECT_EQ(StoredText(dir.File("KovarinToCSV.ini"), "ProjectsUnitSize"), "1");
}

} // namespace
