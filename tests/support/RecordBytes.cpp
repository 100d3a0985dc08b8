/*
 * Builds record byte strings by writing each field at its fixed offset. PutAt grows the string
 * with NUL bytes, so any bytes not written stay NUL and a field can be placed past the current
 * end. The work entry and contract builders write their kind character at offset 0, and the
 * project record starts directly with its first field. Each record ends where the last field
 * written ends.
 */
#include "RecordBytes.h"

#include <algorithm>

namespace testsupport {

// Overwrites the bytes already there. For example, PutAt on an empty record at offset 12 with
// "08:00" gives 17 bytes, the first 12 of them NUL.
void PutAt(std::string& record, std::size_t offset, std::string_view bytes) {
    if (record.size() < offset + bytes.size())
        record.resize(offset + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

void PutByte(std::string& record, std::size_t offset, std::uint8_t value) {
    PutAt(record, offset, std::string(1, static_cast<char>(value)));
}

void PutDigitBytes(std::string& record, std::size_t offset, std::size_t count,
                   std::uint32_t value) {
    // Fills from the last byte back to the first. With count 3 and value 480: 480 % 16 = 0 goes to
    // offset+2, 30 % 16 = 14 goes to offset+1, and the rest, 1, goes to offset. The result is 1,
    // 14, 0.
    for (std::size_t i = count; i-- > 1;) {
        PutByte(record, offset + i, static_cast<std::uint8_t>(value % 16));
        value /= 16;
    }
    // With a count of 0 or 1 the loop does not run, and this byte alone holds the value, capped at
    // 255.
    PutByte(record, offset, static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 255)));
}

namespace {

// A zero-terminated text: the characters and their NUL.
void PutText(std::string& record, std::size_t offset, const std::string& text) {
    PutAt(record, offset, text);
    // The NUL overwrites whatever byte already sits after the text.
    PutByte(record, offset + text.size(), 0);
}

} // namespace

std::string WorkEntryBytes(const WorkEntryFields& fields) {
    std::string record;
    // Offsets are not checked against field lengths, so an over-long field is partly overwritten
    // by the next field written after it.
    PutAt(record, 0, "0");
    PutAt(record, 1, fields.date);
    PutAt(record, 12, fields.startTime);
    PutAt(record, 18, fields.endTime);
    PutByte(record, 24, static_cast<std::uint8_t>(fields.flag));
    PutAt(record, 26, fields.recordType);
    PutAt(record, 29, fields.lunchBreak);
    PutText(record, 32, fields.project);
    PutText(record, 83, fields.note);
    return record;
}

std::string ContractSettingsBytes(const ContractSettingsFields& fields) {
    std::string record;
    PutAt(record, 0, "4");
    PutAt(record, 1, fields.lunchBreak);
    PutAt(record, 7, fields.normalStartTime);
    PutAt(record, 13, fields.normalEndTime);
    PutByte(record, 20, fields.flags);
    PutAt(record, 28, fields.weeklyWorkTime);
    PutText(record, 34, fields.vacationDays);
    PutByte(record, 41, fields.workingDays);
    PutDigitBytes(record, 43, 4, fields.timeCutOffMinutes);
    PutByte(record, 47, fields.timeCutOffType);
    PutByte(record, 49, fields.effectiveDay);
    PutByte(record, 50, fields.effectiveMonth);
    PutByte(record, 51, static_cast<std::uint8_t>(fields.effectiveYear & 0xFF));
    PutByte(record, 52, static_cast<std::uint8_t>(fields.effectiveYear >> 8));
    PutByte(record, 54, static_cast<std::uint8_t>(fields.holidayCutOffNumber >> 8));
    PutByte(record, 55, static_cast<std::uint8_t>(fields.holidayCutOffNumber & 0xFF));
    PutByte(record, 56, fields.holidayCutOffSecond);
    PutByte(record, 57, fields.holidayCutOffFirst);
    return record;
}

std::string ContractTimesBytes(const ContractTimesFields& fields) {
    std::string record;
    PutAt(record, 0, "5");
    for (std::size_t day = 1; day <= 7; ++day)
        PutDigitBytes(record, 3 * day - 2, 3, fields.dayMinutes[day - 1]);
    // Zero minutes is stored as 510000, which is 7 × 65536 + 51248. This gives the bytes 7, 12, 8,
    // 3, 0. The offset keeps balances down to -510000 non-negative.
    PutDigitBytes(record, 22, 5, static_cast<std::uint32_t>(fields.startOvertimeMinutes + 510000));
    PutDigitBytes(record, 27, 3, fields.startVacationWhole);
    PutDigitBytes(record, 36, 3, fields.overtimeAfterMinutes);
    PutByte(record, 39, fields.unitSize);
    PutByte(record, 40, fields.startVacationTenths);
    PutByte(record, 41, fields.startVacationHundredths);
    return record;
}

std::string ProjectBytes(const ProjectFields& fields) {
    std::string record;
    PutText(record, 0, fields.shortName);
    PutText(record, 17, fields.longName);
    PutText(record, 48, fields.description);
    PutByte(record, 129, static_cast<std::uint8_t>(fields.statisticRequest));
    PutText(record, 131, fields.fixStartCosts);
    PutText(record, 141, fields.fixCostsPerDay);
    PutText(record, 151, fields.fixCostsPerWorkedDay);
    PutText(record, 161, fields.fixCostsPerRecord);
    PutText(record, 171, fields.costsPerUnit);
    PutByte(record, 181, static_cast<std::uint8_t>(fields.calcSeparately));
    PutText(record, 183, fields.unitSize);
    PutText(record, 186, fields.currency);
    PutText(record, 191, fields.projectEnd);
    PutText(record, 202, fields.plannedTime);
    return record;
}

} // namespace testsupport
