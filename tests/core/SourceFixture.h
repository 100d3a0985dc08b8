// A source as the main window holds it, over a temporary folder, and the record bytes the source
// tests build their databases from.
#pragma once

#include "PdbBuilder.h"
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

inline void Put(std::string& record, std::size_t offset, const std::string& text) {
    if (record.size() < offset + text.size())
        record.resize(offset + text.size(), '\0');
    record.replace(offset, text.size(), text);
}

// A work entry: date dd.mm.yyyy, start and end time, the two-digit record type code, a note.
inline std::string WorkEntry(const std::string& date, const std::string& start,
                             const std::string& end, const std::string& type = "00",
                             const std::string& note = "") {
    std::string record(83, '\0');
    Put(record, 0, "0");
    Put(record, 1, date);
    Put(record, 12, start);
    Put(record, 18, end);
    Put(record, 24, "1");
    Put(record, 26, type);
    Put(record, 29, "06");
    Put(record, 32, "Alpha");
    return record + note + std::string(1, '\0');
}

// A contract settings record ("4") effective from the given day.
inline std::string ContractSettings(int day, int month, int year, const std::string& weekly,
                                    const std::string& lunch) {
    std::string record(58, '\0');
    Put(record, 0, "4");
    Put(record, 1, lunch);
    Put(record, 7, "08:00");
    Put(record, 13, "16:30");
    Put(record, 28, weekly);
    Put(record, 34, "30");
    record[41] = 0x3E; // Monday to Friday
    record[49] = static_cast<char>(day);
    record[50] = static_cast<char>(month);
    record[51] = static_cast<char>(year & 0xFF); // low byte first
    record[52] = static_cast<char>(year >> 8);
    return record;
}

// A contract times record ("5") with the working minutes of Sunday to Saturday.
inline std::string ContractTimes(const std::array<int, 7>& minutes) {
    std::string record(42, '\0');
    Put(record, 0, "5");
    for (int day = 1; day <= 7; ++day) {
        const int m = minutes[day - 1];
        const std::size_t p = static_cast<std::size_t>(3 * day - 2);
        record[p] = static_cast<char>(m / 256);
        record[p + 1] = static_cast<char>(m / 16 % 16);
        record[p + 2] = static_cast<char>(m % 16);
    }
    return record;
}

// A project record of the usual 210 bytes, with names that fit their room.
inline std::string Project(const std::string& shortName, const std::string& longName,
                           const std::string& description) {
    std::string record(210, '\0');
    Put(record, 0, shortName);
    Put(record, 17, longName);
    Put(record, 48, description);
    Put(record, 183, "0");
    return record;
}

// The window's long-lived objects and a source reading its name from a settings file of its own.
class SourceFixture {
public:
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
    std::string ProjectPath() const { return dir.File("KovarinPrDB.pdb"); }
    void Choose(const std::string& mainPath) { settings.WriteInputFile(mainPath); }

    testsupport::TempDir dir;
    platform::TRecordedMessages messages;
    TPDBClass mainDatabase{messages};
    TPDBMemClass mainImage;
    TPDBClass projectDatabase{messages};
    TPDBMemClass projectImage;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
    TProjectRecordClass projectRecord;
    TIniClass settings;
    TSourceClass source;
};

inline std::string Missing(const std::string& path) {
    return "File " + path + " does not exist. Please choose another one.";
}

inline std::string NotKovarin(const std::string& path) {
    return "The file " + path + " is not a Kovarin-database";
}

// Two contracts and three work entries, the layout the handheld writes.
inline testsupport::PdbBuilder TypicalMain() {
    testsupport::PdbBuilder main;
    main.creationDate = testsupport::PdbSeconds(2000, 12, 24, 10, 30);
    main.modificationDate = testsupport::PdbSeconds(2001, 3, 5, 0, 0, 1);
    main.backupDate = testsupport::PdbSeconds(2002, 1, 31, 23, 59, 59);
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
    projects.type = "PDat";
    projects.Add(Project("Alpha", "Alpha project", "The first one"))
        .Add(Project("Beta", "Beta project", "The second one"));
    return projects;
}

} // namespace sourcetest
