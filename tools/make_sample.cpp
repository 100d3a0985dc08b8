// Writes the bundled sample: a main database with two contracts and fifteen months of work entries
// of every kind, and its project database with a dozen projects.
// Usage: make_sample [FOLDER]   (default: samples)
#include "platform/Dates.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace testsupport;

namespace {

// A small fixed generator, so the sample comes out the same on every machine.
class Dice {
public:
    // Advances a 64-bit state that wraps on overflow, then takes the bits from 33 upward modulo
    // sides, giving 0 to sides-1; sides must not be zero. Each call moves the state. Adding,
    // removing or reordering any Roll call in MainRecords changes every entry after it.
    unsigned Roll(unsigned sides) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>(state_ >> 33) % sides;
    }

private:
    // A fixed seed, so every run writes the same records.
    unsigned long long state_ = 20001203;
};

// Valid only for 0 to 99.
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

// 495 minutes gives "08:15".
std::string Time(int minutes) { return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60); }

std::string DateText(const platform::TDate& day) {
    return TwoDigits(day.Day()) + "." + TwoDigits(day.Month()) + "." + std::to_string(day.Year());
}

// Projects uses these twelve names as short names by index, and MainRecords picks one with
// Roll(12). Both depend on there being exactly twelve.
const char* const kProjects[] = {"Office",   "Kunde Meyer", "Website", "Support",
                                 "Messe",    "Schulung",    "Intern",  "Buchhaltung",
                                 "Umzug",    "Audit 2000",  "Lager",   "Entwicklung"};

// Notes as typed on the device: commas, signs at the start, line breaks, Windows-1252 umlauts.
const char* const kNotes[] = {
    "",
    "",
    "",
    "Besprechung mit Herrn M\xFCller",
    "Angebot geschrieben, Preise gepr\xFC" "ft",
    "-Zeitausgleich",
    "Telefonate\nMails beantwortet",
    "Fahrt nach K\xF6ln, Hotel",
    "+1 Stunde f\xFCr Inventur",
    "=Summe der Woche",
    "Server-Update \"Version 2\"",
    "Kundentermin; R\xFC" "ckfahrt sp\xE4t",
    "Messeaufbau\r\nStand 14",
};

// Builds twelve records from parallel arrays of twelve values each, with charges switched on by
// different cycles of i. For i = 1: the description "Abrechnung…", start costs "250,00",
// per-worked-day costs "35", per-unit costs "25,00", planned time "80:00", unit "4", and no
// separate calculation.
std::vector<std::string> Projects() {
    std::vector<std::string> records;
    const char* const longNames[] = {
        "B\xFCroarbeiten allgemein", "Kunde Meyer, Hamburg", "Neue Website",
        "Support-Hotline",           "Messe CeBIT 2001",     "Schulung Mitarbeiter",
        "Interne Projekte",          "Buchhaltung, Steuern", "Umzug ins neue B\xFCro",
        "Qualit\xE4tsaudit 2000",    "Lagerverwaltung",      "Entwicklung Version 2"};
    const char* const ends[] = {"4", "5", "31.12.2001", "4", "30.03.2001", "5",
                                "4", "4", "15.06.2000", "31.12.2000", "5", "4"};
    const char* const units[] = {"8", "4", "6", "0", "10", "11", "8", "8", "9", "7", "3", "6"};
    for (int i = 0; i < 12; ++i) {
        ProjectFields project;
        project.shortName = kProjects[i];
        project.longName = longNames[i];
        project.description = i % 3 == 0 ? "Laufende Arbeiten, siehe Notizen"
                               : i % 3 == 1 ? "Abrechnung nach Aufwand\nmonatlich"
                                            : "";
        project.statisticRequest = i % 2 == 0 ? '1' : '0';
        project.fixStartCosts = i % 4 == 1 ? "250,00" : "0";
        project.fixCostsPerDay = i % 5 == 2 ? "12,5" : "0";
        project.fixCostsPerWorkedDay = i % 3 == 1 ? "35" : "0";
        project.fixCostsPerRecord = i % 6 == 3 ? "1,75" : "0";
        project.costsPerUnit = std::to_string(20 + 5 * i) + ",00";
        project.calcSeparately = i % 4 == 2 ? '1' : '0';
        project.unitSize = units[i];
        // Only index 9 uses DM.
        project.currency = i == 9 ? "DM" : "EUR";
        project.projectEnd = ends[i];
        project.plannedTime = std::to_string(40 * (i + 1)) + ":00";
        records.push_back(ProjectBytes(project));
    }
    return records;
}

// Each contract is a settings record followed by its times record. Both contracts come first, then
// at most one work entry per day.
std::vector<std::string> MainRecords() {
    std::vector<std::string> records;
    ContractSettingsFields first;
    first.effectiveDay = 1;
    first.effectiveMonth = 1;
    first.effectiveYear = 2000;
    first.flags = 0x06;
    first.vacationDays = "30";
    first.timeCutOffType = 2;
    first.timeCutOffMinutes = 6000;
    first.holidayCutOffNumber = 1005;
    first.holidayCutOffFirst = 31;
    first.holidayCutOffSecond = 3;
    ContractTimesFields firstTimes;
    firstTimes.startOvertimeMinutes = -90;
    firstTimes.startVacationWhole = 2;
    firstTimes.startVacationTenths = 5;
    firstTimes.overtimeAfterMinutes = 60;
    records.push_back(ContractSettingsBytes(first));
    records.push_back(ContractTimesBytes(firstTimes));

    ContractSettingsFields second;
    second.effectiveDay = 1;
    second.effectiveMonth = 10;
    second.effectiveYear = 2000;
    second.flags = 0x01;
    second.weeklyWorkTime = "32:00";
    second.normalEndTime = "15:00";
    second.workingDays = 0x1E; // Monday to Thursday
    second.vacationDays = "24";
    ContractTimesFields secondTimes;
    secondTimes.dayMinutes = {0, 480, 480, 480, 480, 0, 0};
    secondTimes.unitSize = 30;
    records.push_back(ContractSettingsBytes(second));
    records.push_back(ContractTimesBytes(secondTimes));

    Dice dice;
    // Counting day numbers lets the loop step one day at a time across the ends of months and
    // years.
    const auto firstDay = platform::DayNumber(platform::EncodeDate(2000, 1, 3));
    const auto lastDay = platform::DayNumber(platform::EncodeDate(2001, 3, 30));
    for (auto n = firstDay; n <= lastDay; ++n) {
        const auto day = platform::DateFromDayNumber(n);
        const int weekday = platform::DayOfWeek(day);
        // Days 1 and 7 of DayOfWeek are treated as the weekend. Each is kept only when Roll(20)
        // gives 0, about one in twenty. The roll is drawn only on those days.
        if (weekday == 1 || weekday == 7) {
            if (dice.Roll(20) != 0)
                continue; // the odd weekend day is worked
        }
        WorkEntryFields entry;
        entry.date = DateText(day);
        // The start is 7:00 plus 0 to 7 quarter hours. The end is eight hours later, plus 0 to 11
        // quarter hours. Rolls of 2 and 5 give 07:30 to 16:45, and the latest end is 19:30.
        const int start = 7 * 60 + 15 * static_cast<int>(dice.Roll(8));
        const int end = start + 8 * 60 + 15 * static_cast<int>(dice.Roll(12));
        entry.startTime = Time(start);
        entry.endTime = Time(end);
        const unsigned kind = dice.Roll(100);
        // Mostly normal days; now and then every other kind.
        const int type = kind < 70 ? 0 : kind < 76 ? 1 : kind < 82 ? 2 : kind < 84 ? 3
                         : kind < 86 ? 4 : kind < 87 ? 5 : kind < 90 ? 6 : kind < 91 ? 7
                         : kind < 92 ? 8 : kind < 94 ? 9 : kind < 97 ? 10 : 11;
        entry.recordType = TwoDigits(type);
        const unsigned flag = dice.Roll(10);
        // Rolls 0 to 5 give '1', 6 and 7 give '0', 8 gives '3', and 9 gives '2'.
        entry.flag = flag < 6 ? '1' : flag < 8 ? '0' : flag < 9 ? '3' : '2';
        entry.lunchBreak = TwoDigits(static_cast<int>(dice.Roll(4)) * 3); // 0, 15, 30, 45 min
        entry.project = kProjects[dice.Roll(12)];
        // The roll spans the whole array. Three of the thirteen notes are empty, so about 3
        // entries in 13 carry no note.
        entry.note = kNotes[dice.Roll(sizeof kNotes / sizeof kNotes[0])];
        records.push_back(WorkEntryBytes(entry));
    }
    return records;
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : "samples";
    PdbBuilder main;
    main.name = "KovarinDB";
    // Fixed header times, which together with Dice make each run's output the same.
    main.creationDate = PdbSeconds(2000, 1, 3, 9, 12);
    main.modificationDate = PdbSeconds(2001, 3, 30, 17, 45);
    main.backupDate = PdbSeconds(2001, 3, 31, 8, 2);
    main.records = MainRecords();
    main.WriteTo(folder + "/KovarinDB.pdb");

    PdbBuilder projects;
    projects.name = "KovarinPrDB";
    // Only the project database sets its type; the main one keeps the builder's default.
    projects.type = "PDat";
    projects.creationDate = PdbSeconds(2000, 1, 3, 9, 12);
    projects.modificationDate = PdbSeconds(2001, 2, 14, 11, 0);
    projects.backupDate = PdbSeconds(2001, 3, 31, 8, 2);
    projects.records = Projects();
    projects.WriteTo(folder + "/KovarinPrDB.pdb");

    // Reports how many records each file got: 12 projects, plus 4 contract records and the entries
    // in the main file.
    std::printf("%s/KovarinDB.pdb: %zu records\n%s/KovarinPrDB.pdb: %zu records\n", folder.c_str(),
                main.records.size(), folder.c_str(), projects.records.size());
    return 0;
}
