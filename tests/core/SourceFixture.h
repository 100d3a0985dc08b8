// A source as the main window holds it, over a temporary folder, and the record bytes the source
// tests build their databases from.
#pragma once

#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/Dates.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/IniClass.h"
#include "sources/SourceClass.h"

#include <array>
#include <string>

namespace sourcetest {

using testsupport::PutAt;

// Fills the helper's field set and returns the finished record bytes; the type defaults to "00"
// and the note to empty, so most tests pass only the date and times.
inline std::string WorkEntry(const std::string& date, const std::string& start,
                             const std::string& end, const std::string& type = "00",
                             const std::string& note = "") {
    testsupport::WorkEntryFields fields;
    fields.date = date;
    fields.startTime = start;
    fields.endTime = end;
    fields.recordType = type;
    fields.note = note;
    return testsupport::WorkEntryBytes(fields);
}

// The casts narrow to the record's field widths, so a day or month past 255 or a year past 65535
// wraps instead of failing.
inline std::string ContractSettings(int day, int month, int year, const std::string& weekly,
                                    const std::string& lunch) {
    testsupport::ContractSettingsFields fields;
    fields.effectiveDay = static_cast<std::uint8_t>(day);
    fields.effectiveMonth = static_cast<std::uint8_t>(month);
    fields.effectiveYear = static_cast<std::uint16_t>(year);
    fields.weeklyWorkTime = weekly;
    fields.lunchBreak = lunch;
    return testsupport::ContractSettingsBytes(fields);
}

// The working minutes of Sunday to Saturday.
inline std::string ContractTimes(const std::array<std::uint32_t, 7>& minutes) {
    // Index 0 is Sunday, so a five-day week reads {0, m, m, m, m, m, 0}.
    testsupport::ContractTimesFields fields;
    fields.dayMinutes = minutes;
    return testsupport::ContractTimesBytes(fields);
}

inline std::string Project(const std::string& shortName, const std::string& longName,
                           const std::string& description) {
    testsupport::ProjectFields fields;
    fields.shortName = shortName;
    fields.longName = longName;
    fields.description = description;
    return testsupport::ProjectBytes(fields);
}

// The window's long-lived objects and a source reading its name from a settings file of its own.
class SourceFixture {
public:
    // The same language goes to the project record and to the source, and it decides the date
    // separator below.
    explicit SourceFixture(const std::string& language = "German")
        : projectRecord(language), settings(dir.File("KovarinToCSV.ini")),
          source(TSourceObjects{.MainDatabase = mainDatabase,
                                .MainImage = mainImage,
                                .ProjectDatabase = projectDatabase,
                                .ProjectImage = projectImage,
                                .WorkRecord = workRecord,
                                .ContractRecord = contractRecord,
                                .ProjectRecord = projectRecord,
                                .Messages = messages},
                 TSourceClass::FromSettings(settings), language) {
        // The date selectors set the separator from the Language before the first load.
        platform::SetDateSeparator(language == "German" ? '.' : '/');
    }

    std::string MainPath() const { return dir.File("KovarinDB.pdb"); }
    // The name the source derives for MainPath's project database: "Pr" goes before "DB", as
    // GoneDB.pdb gives GonePrDB.pdb in the tests.
    std::string ProjectPath() const { return dir.File("KovarinPrDB.pdb"); }
    // Writes the chosen path into the settings file; the source picks it up at its next load, so
    // tests call this before RefreshSource or LoadMainDatabase.
    void Choose(const std::string& mainPath) { settings.WriteInputFile(mainPath); }

    // Members are built in declaration order: dir must precede settings, which names its file
    // inside it, and source must stay last because it is handed every other member; reordering
    // would hand out objects not yet constructed.
    testsupport::TempDir dir;
    platform::TRecordedMessages messages;
    TPDBClass mainDatabase;
    TPDBMemClass mainImage;
    TPDBClass projectDatabase;
    TPDBMemClass projectImage;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
    TProjectRecordClass projectRecord;
    TIniClass settings;
    TSourceClass source;
};

// The exact message texts the source reports; tests compare them with the recorded errors
// character for character.
inline std::string Missing(const std::string& path) {
    return "File " + path + " does not exist. Please choose another one.";
}

inline std::string NotKovarin(const std::string& path) {
    return "The file " + path + " is not a Kovarin-database";
}

// Two contracts and three work entries, the layout the handheld writes.
inline testsupport::PdbBuilder TypicalMain() {
    testsupport::PdbBuilder main;
    // The modification and backup times sit one second after and before midnight, so only an exact
    // conversion of the seconds gives the dates the statistics tests expect.
    main.creationDate = testsupport::PdbSeconds(2000, 12, 24, 10, 30);
    main.modificationDate = testsupport::PdbSeconds(2001, 3, 5, 0, 0, 1);
    main.backupDate = testsupport::PdbSeconds(2002, 1, 31, 23, 59, 59);
    // Each contract is a settings record followed by a times record; the daily minutes are the
    // weekly time over five days, 40:00 giving 480 and 38:30 giving 462.
    main.Add(ContractSettings(5, 3, 2001, "40:00", "00:30"))
        .Add(ContractTimes({0, 480, 480, 480, 480, 480, 0}))
        .Add(ContractSettings(1, 1, 2002, "38:30", "00:45"))
        .Add(ContractTimes({0, 462, 462, 462, 462, 462, 0}))
        .Add(WorkEntry("24.12.2000", "08:00", "16:30", "00", "Christmas eve"))
        .Add(WorkEntry("27.12.2000", "07:15", "18:00", "01"))
        .Add(WorkEntry("28.12.2000", "08:00", "16:00", "02", "off"));
    return main;
}

inline testsupport::PdbBuilder TypicalProjects() {
    testsupport::PdbBuilder projects;
    projects.name = "KovarinPrDB";
    // This type with the builder's creator is what the source takes for a project database,
    // whatever the file's name.
    projects.type = "PDat";
    projects.Add(Project("Alpha", "Alpha project", "The first one"))
        .Add(Project("Beta", "Beta project", "The second one"));
    return projects;
}

} // namespace sourcetest
