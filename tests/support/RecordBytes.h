// Lays out the bytes of work entry, contract and project records by offset from plain field
// values, for tests, benchmarks and the sample generator. The defaults give a plausible record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace testsupport {

// Writes bytes into record at offset, growing it with NUL bytes when it is too short.
void PutAt(std::string& record, std::size_t offset, std::string_view bytes);
void PutByte(std::string& record, std::size_t offset, std::uint8_t value);
// count digit bytes (one base-16 digit each, most significant first) holding value. What does not
// fit in the lower digits stays in the first byte (at most 255), as the decoders add them up.
void PutDigitBytes(std::string& record, std::size_t offset, std::size_t count, std::uint32_t value);

// A work entry ("0" record). Character fields are written exactly as given.
struct WorkEntryFields {
    std::string date = "24.12.2000"; // offset 1, dd.mm.yyyy
    std::string startTime = "08:00"; // offset 12
    std::string endTime = "16:30";   // offset 18
    char flag = '1';                 // offset 24: 1 lunch included, 2 not billable
    std::string recordType = "00";   // offset 26, two characters
    std::string lunchBreak = "06";   // offset 29, two characters, units of 5 minutes
    std::string project = "Office";  // offset 32, up to 16 characters
    std::string note;                // offset 83
};
// The record ends after the note's NUL (84 bytes for an empty note).
std::string WorkEntryBytes(const WorkEntryFields& fields = {});

// A contract settings record ("4").
struct ContractSettingsFields {
    std::string lunchBreak = "00:30";      // offset 1
    std::string normalStartTime = "08:00"; // offset 7
    std::string normalEndTime = "16:30";   // offset 13
    std::uint8_t flags = 0;                // offset 20: 1 suppress warnings, 2 start overtime,
                                           // 4 start vacation days
    std::string weeklyWorkTime = "40:00";  // offset 28
    std::string vacationDays = "30";       // offset 34, NUL-terminated
    std::uint8_t workingDays = 0x3E;       // offset 41: bit 0 Sunday ... bit 6 Saturday
    std::uint32_t timeCutOffMinutes = 0;   // offset 43, 4 digit bytes
    std::uint8_t timeCutOffType = 0;       // offset 47
    std::uint8_t effectiveDay = 1;         // offset 49
    std::uint8_t effectiveMonth = 1;       // offset 50
    std::uint16_t effectiveYear = 2001;    // offset 51, low byte first
    std::uint16_t holidayCutOffNumber = 0; // offset 54, high byte first; value + 1000, 0 for none
    std::uint8_t holidayCutOffSecond = 0;  // offset 56
    std::uint8_t holidayCutOffFirst = 0;   // offset 57
};
std::string ContractSettingsBytes(const ContractSettingsFields& fields = {});

// A contract times record ("5").
struct ContractTimesFields {
    // Minutes of each weekday, Sunday to Saturday, 3 digit bytes each from offset 1.
    std::array<std::uint32_t, 7> dayMinutes = {0, 480, 480, 480, 480, 480, 0};
    std::int32_t startOvertimeMinutes = 0; // offset 22, stored + 510000 in 5 digit bytes
    // Starting vacation days: whole days (offset 27, 3 digit bytes; above 2000 stands for
    // 2000 - stored), tenths (offset 40) and hundredths (offset 41) as stored.
    std::uint32_t startVacationWhole = 0;
    std::uint8_t startVacationTenths = 0;
    std::uint8_t startVacationHundredths = 0;
    std::uint32_t overtimeAfterMinutes = 0; // offset 36, 3 digit bytes
    std::uint8_t unitSize = 15;             // offset 39, minutes
};
std::string ContractTimesBytes(const ContractTimesFields& fields = {});

// A project record of the project database (no kind byte). The fields are written in offset order,
// each text with its NUL after it; a text that fills its room loses that NUL to the next field and
// so runs on into it when read, as on the handheld.
struct ProjectFields {
    std::string shortName = "Office";                     // offset 0, room 17
    std::string longName = "Office work";                 // offset 17, room 31
    std::string description = "Daily work at the office"; // offset 48, room 81
    char statisticRequest = '1';                          // offset 129
    std::string fixStartCosts = "0";                      // offset 131
    std::string fixCostsPerDay = "0";                     // offset 141
    std::string fixCostsPerWorkedDay = "0";               // offset 151
    std::string fixCostsPerRecord = "0";                  // offset 161
    std::string costsPerUnit = "12,50";                   // offset 171
    char calcSeparately = '0';                            // offset 181
    std::string unitSize = "8";                           // offset 183, index text (8: 15 minutes)
    std::string currency = "EUR";                         // offset 186
    std::string projectEnd = "4";       // offset 191: "4" last work, "5" today, a date
    std::string plannedTime = "100:00"; // offset 202
};
// The record ends after the planned time's NUL.
std::string ProjectBytes(const ProjectFields& fields = {});

} // namespace testsupport
