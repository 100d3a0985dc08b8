/*
 * Tests the decoder of a contract, which is built from two raw records: a settings record and a
 * times record. Each getter is checked against its byte layout: fixed character fields, little-
 * and big-endian numbers, numbers stored as one hex digit per byte, bit flags and offset-encoded
 * signed values. Local `Decoder` overloads build a decoder from raw strings or from builder
 * fields. `Snapshot` gathers every getter into a map. The map is used to compare whole decoders:
 * records set in either order, short or garbage records, and a decoder reused against a fresh one.
 */
#include "records/ContractRecordClass.h"

#include "DecoderSnapshot.h"
#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "pdb/PDBClass.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

using testsupport::ContractSettingsBytes;
using testsupport::ContractSettingsFields;
using testsupport::ContractTimesBytes;
using testsupport::ContractTimesFields;
using testsupport::PutAt;
using testsupport::PutByte;

using namespace decodertest;

namespace {

// Both setters run on a fresh decoder, so the result depends only on the two byte strings.
TContractRecordClass Decoder(const std::string& settings, const std::string& times) {
    TContractRecordClass decoder;
    decoder.SetSettingsRecord(TRecordText(settings));
    decoder.SetTimesRecord(TRecordText(times));
    return decoder;
}

// Fields go through the record builders first, so tests name values instead of offsets.
TContractRecordClass Decoder(const ContractSettingsFields& settings,
                             const ContractTimesFields& times = {}) {
    return Decoder(ContractSettingsBytes(settings), ContractTimesBytes(times));
}

// Settings come from the builder's defaults (`{}`), so only the times record varies.
TContractRecordClass Decoder(const ContractTimesFields& times) { return Decoder({}, times); }

// Every getter's result by name.
TSnapshot Snapshot(TContractRecordClass& decoder) {
    TSnapshot out;
    out["date English"] = decoder.GetEffectiveFrom("English");
    out["date German"] = decoder.GetEffectiveFrom("German");
    out["date other"] = decoder.GetEffectiveFrom("english");
    out["weekly"] = decoder.GetWeeklyWorkTime();
    out["lunch"] = decoder.GetLunchBreak();
    out["start"] = decoder.GetNormalStartTime();
    out["end"] = decoder.GetNormalEndTime();
    out["vacation days"] = decoder.GetVacationDays();
    out["working days"] = decoder.GetWorkingDays();
    // Days 0 and 8 lie outside the week and are included so that a decoder accepting them would
    // change the snapshot.
    for (int day = 0; day <= 8; ++day)
        out["working day " + std::to_string(day)] = YesNo(decoder.IsWorkingDay(day));
    out["suppress"] = YesNo(decoder.GetSuppressWarnings());
    out["suppress text"] = decoder.GetSuppressWarningsText();
    out["has start overtime"] = YesNo(decoder.HasStartOvertime());
    out["has start vacation"] = YesNo(decoder.HasStartVacationDays());
    out["cut-off type"] = std::to_string(decoder.GetTimeCutOffType());
    out["cut-off value"] = decoder.GetTimeCutOffValue();
    out["holiday cut-off"] = YesNo(decoder.HasHolidayCutOff());
    out["holiday date"] = decoder.GetHolidayCutOffDate();
    out["holiday value"] = decoder.GetHolidayCutOffValue();
    for (int day = 1; day <= 7; ++day)
        out["day " + std::to_string(day)] = decoder.GetDayTime(day);
    out["start overtime"] = decoder.GetStartOvertime();
    out["start vacation"] = decoder.GetStartVacationDays();
    out["overtime after"] = decoder.GetOvertimeAfter();
    out["unit size"] = decoder.GetUnitSize();
    return out;
}

} // namespace

// The minute count is written as hours and minutes. Hours take at least two digits and grow past
// them, e.g. 4095 = 68·60 + 15 gives "68:15", and 65535 = 1092·60 + 15 gives "1092:15".
TEST(ContractRecord, TimeTextsOfEveryWeekdayAndOvertimeAfter) {
    struct Case {
        std::uint32_t minutes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "00:00"},   {9, "00:09"},    {60, "01:00"},    {75, "01:15"},      {599, "09:59"},
        {600, "10:00"}, {4095, "68:15"}, {6000, "100:00"}, {65535, "1092:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        ContractTimesFields times;
        times.dayMinutes.fill(c.minutes);
        times.overtimeAfterMinutes = c.minutes;
        TContractRecordClass decoder = Decoder(times);
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(decoder.GetDayTime(day), c.text) << "day " << day;
        EXPECT_EQ(decoder.GetOvertimeAfter(), c.text);
    }
}

// Distinct minutes per weekday show that each day reads its own bytes; day 1 is Sunday, as the
// working-days test also shows.
TEST(ContractRecord, EachWeekdayReadsItsOwnBytes) {
    ContractTimesFields times;
    times.dayMinutes = {60, 120, 180, 240, 300, 360, 420};
    times.overtimeAfterMinutes = 30;
    TContractRecordClass decoder = Decoder(times);
    const char* expected[] = {"01:00", "02:00", "03:00", "04:00", "05:00", "06:00", "07:00"};
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(decoder.GetDayTime(day), expected[day - 1]) << "day " << day;
    EXPECT_EQ(decoder.GetOvertimeAfter(), "00:30");
    // Days outside the week name no bytes of the record.
    for (int day : {0, 8, -1, 1000})
        EXPECT_EQ(decoder.GetDayTime(day), "") << "day " << day;
}

// Start overtime is stored offset by 510000, so the decoded value can be negative. The sign is
// written before the hours, e.g. -90 gives "-01:30". -510000 is the smallest value and matches a
// stored zero.
TEST(ContractRecord, StartOvertimeIsSigned) {
    struct Case {
        std::int32_t minutes;
        std::string text;
    };
    const std::vector<Case> cases = {
        {0, "00:00"},  {-1, "-00:01"},   {1, "00:01"},       {-90, "-01:30"},
        {90, "01:30"}, {6000, "100:00"}, {-6000, "-100:00"}, {-510000, "-8500:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        ContractTimesFields times;
        times.startOvertimeMinutes = c.minutes;
        EXPECT_EQ(Decoder(times).GetStartOvertime(), c.text);
    }
}

TEST(ContractRecord, StartVacationDays) {
    struct Case {
        std::uint32_t whole;
        std::uint8_t tenths;
        std::uint8_t hundredths;
        std::string text;
    };
    // Whole days above 2000 mean a negative count of whole minus 2000. 2001 with 2 tenths and 5
    // hundredths gives "-1.25", and 4095 gives "-2095.99". Tenths and hundredths are weighted 0.1
    // and 0.01 without a range check, so 255 and 255 add 25.5 + 2.55 = 28.05.
    const std::vector<Case> cases = {
        {0, 0, 0, "0.00"},
        {0, 0, 5, "0.05"},
        {0, 5, 0, "0.50"},
        {0, 9, 9, "0.99"},
        {1, 0, 0, "1.00"},
        {12, 5, 0, "12.50"},
        {123, 2, 5, "123.25"},
        {2000, 0, 0, "2000.00"},
        {2001, 2, 5, "-1.25"},
        {2001, 0, 0, "-1.00"},
        {2030, 0, 0, "-30.00"},
        {4095, 9, 9, "-2095.99"},
        // Bytes beyond a digit still add by their weight.
        {0, 15, 0, "1.50"},
        {0, 255, 255, "28.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.whole) + " " + std::to_string(c.tenths) + " " +
                     std::to_string(c.hundredths));
        ContractTimesFields times;
        times.startVacationWhole = c.whole;
        times.startVacationTenths = c.tenths;
        times.startVacationHundredths = c.hundredths;
        EXPECT_EQ(Decoder(times).GetStartVacationDays(), c.text);
    }
}

TEST(ContractRecord, EffectiveFromDate) {
    struct Case {
        std::uint8_t day;
        std::uint8_t month;
        std::uint16_t year;
        std::string english;
        std::string german;
    };
    // English order is month/day/year and German is day.month.year. Day and month are padded to
    // two digits, the year is not, so zeros give "00/00/0".
    const std::vector<Case> cases = {
        {5, 3, 2001, "03/05/2001", "05.03.2001"},
        {31, 12, 1999, "12/31/1999", "31.12.1999"},
        {10, 10, 2010, "10/10/2010", "10.10.2010"},
        {0, 0, 0, "00/00/0", "00.00.0"},
        {255, 200, 65535, "200/255/65535", "255.200.65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.german);
        ContractSettingsFields settings;
        settings.effectiveDay = c.day;
        settings.effectiveMonth = c.month;
        settings.effectiveYear = c.year;
        TContractRecordClass decoder = Decoder(settings);
        EXPECT_EQ(decoder.GetEffectiveFrom("English"), c.english);
        EXPECT_EQ(decoder.GetEffectiveFrom("German"), c.german);
        // Only the exact strings "English" and "German" are accepted; case, trailing blanks and
        // other languages all give "Error".
        for (const char* other : {"english", "ENGLISH", "german", "", "French", "English "})
            EXPECT_EQ(decoder.GetEffectiveFrom(other), "Error") << other;
    }
}

TEST(ContractRecord, WorkingDays) {
    struct Case {
        std::uint8_t bits;
        std::string text;
    };
    // Bit n of the byte stands for day n + 1, starting at Sunday, and the names are joined by
    // single blanks in week order. 0x3E sets bits 1 to 5, Monday to Friday.
    const std::vector<Case> cases = {
        {0x00, ""},
        {0x01, "Sunday"},
        {0x40, "Saturday"},
        {0x3E, "Monday Tuesday Wednesday Thursday Friday"},
        {0x41, "Sunday Saturday"},
        {0x7F, "Sunday Monday Tuesday Wednesday Thursday Friday Saturday"},
        {0x80, ""}, // bit 7 names no day
        {0xFF, "Sunday Monday Tuesday Wednesday Thursday Friday Saturday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bits));
        ContractSettingsFields settings;
        settings.workingDays = c.bits;
        TContractRecordClass decoder = Decoder(settings);
        EXPECT_EQ(decoder.GetWorkingDays(), c.text);
        for (int day = 1; day <= 7; ++day)
            EXPECT_EQ(decoder.IsWorkingDay(day), ((c.bits >> (day - 1)) & 1) != 0) << day;
        for (int day : {0, 8, -1, 9})
            EXPECT_FALSE(decoder.IsWorkingDay(day)) << day;
    }
}

// Bit 0 is suppress warnings, bit 1 start overtime, bit 2 start vacation days. The upper five bits
// (0xF8) set none of them.
TEST(ContractRecord, FlagsOfTheSettingsByte) {
    struct Case {
        std::uint8_t flags;
        bool suppress;
        bool startOvertime;
        bool startVacation;
    };
    const std::vector<Case> cases = {
        {0x00, false, false, false}, {0x01, true, false, false}, {0x02, false, true, false},
        {0x04, false, false, true},  {0x07, true, true, true},   {0xF8, false, false, false},
        {0xFF, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        ContractSettingsFields settings;
        settings.flags = c.flags;
        TContractRecordClass decoder = Decoder(settings);
        EXPECT_EQ(decoder.GetSuppressWarnings(), c.suppress);
        EXPECT_EQ(decoder.GetSuppressWarningsText(), c.suppress ? "yes" : "no");
        EXPECT_EQ(decoder.HasStartOvertime(), c.startOvertime);
        EXPECT_EQ(decoder.HasStartVacationDays(), c.startVacation);
    }
}

TEST(ContractRecord, OvertimeCutOff) {
    struct Case {
        std::uint8_t type;
        std::uint32_t minutes;
        std::string text;
    };
    // The cut-off type is returned as the stored byte, with no range check. The cut-off value pads
    // hours to three digits, so 59 minutes give "000:59".
    const std::vector<Case> cases = {
        {0, 0, "000:00"},    {1, 59, "000:59"},     {2, 90, "001:30"},    {3, 600, "010:00"},
        {4, 6000, "100:00"}, {9, 65535, "1092:15"}, {255, 599, "009:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ContractSettingsFields settings;
        settings.timeCutOffType = c.type;
        settings.timeCutOffMinutes = c.minutes;
        TContractRecordClass decoder = Decoder(settings);
        EXPECT_EQ(decoder.GetTimeCutOffType(), c.type);
        EXPECT_EQ(decoder.GetTimeCutOffValue(), c.text);
    }
}

TEST(ContractRecord, VacationCutOff) {
    struct Case {
        std::uint16_t number;
        std::uint8_t first;
        std::uint8_t second;
        bool present;
        std::string date;
        std::string value;
    };
    // A stored number of 0 means there is no cut-off, and date and value are then empty. Otherwise
    // the value is the number minus 1000, e.g. 1 gives "-999" and 0x0100 = 256 gives "-744". The
    // date joins the two bytes as first/second, each padded to two digits.
    const std::vector<Case> cases = {
        {0, 3, 31, false, "", ""},
        {1, 3, 31, true, "03/31", "-999"},
        {1000, 12, 1, true, "12/01", "0"},
        {1030, 3, 31, true, "03/31", "30"},
        {0x0100, 0, 0, true, "00/00", "-744"},
        {65535, 255, 255, true, "255/255", "64535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        ContractSettingsFields settings;
        settings.holidayCutOffNumber = c.number;
        settings.holidayCutOffFirst = c.first;
        settings.holidayCutOffSecond = c.second;
        TContractRecordClass decoder = Decoder(settings);
        EXPECT_EQ(decoder.HasHolidayCutOff(), c.present);
        EXPECT_EQ(decoder.GetHolidayCutOffDate(), c.date);
        EXPECT_EQ(decoder.GetHolidayCutOffValue(), c.value);
    }
}

// Every value here is built from separate bytes, and the expected texts follow from the byte order
// each field uses.
TEST(ContractRecord, MultiByteNumbersInTheirStoredOrder) {
    // Laid out byte by byte here, so that the record builder cannot hide a wrong order.
    std::string settings = "4";
    // 0x07D1 = 2001. Day and month stay zero, hence "00.00.2001".
    PutByte(settings, 51, 0xD1); // year 2001, low byte first
    PutByte(settings, 52, 0x07);
    // 0x0406 = 1030, and 1030 - 1000 gives the cut-off value "30".
    PutByte(settings, 54, 0x04); // vacation cut-off 1030, high byte first
    PutByte(settings, 55, 0x06);
    // Each byte holds one hex digit, high digit first: 0x1234 = 4660 minutes = 77·60 + 40, shown
    // as "077:40".
    PutAt(settings, 43, std::string("\x01\x02\x03\x04", 4)); // 4096 + 512 + 48 + 4 minutes
    std::string times = "5";
    // 0x123 = 291 minutes = 4·60 + 51, so Sunday reads "04:51".
    PutAt(times, 1, std::string("\x01\x02\x03", 3));          // Sunday 256 + 32 + 3 minutes
    // Hex digits 7, C, 8, 3, 0 give 0x7C830 = 510000, which after the offset is zero overtime:
    // "00:00".
    PutAt(times, 22, std::string("\x07\x0C\x08\x03\x00", 5)); // 510000: no overtime
    // 0x012 = 18 whole days, with no tenths or hundredths, gives "18.00".
    PutAt(times, 27, std::string("\x00\x01\x02", 3));         // 18 days
    // 0x05A = 90 minutes gives "01:30".
    PutAt(times, 36, std::string("\x00\x05\x0A", 3));         // 90 minutes
    TContractRecordClass decoder = Decoder(settings, times);
    EXPECT_EQ(decoder.GetEffectiveFrom("German"), "00.00.2001");
    EXPECT_EQ(decoder.GetHolidayCutOffValue(), "30");
    EXPECT_EQ(decoder.GetTimeCutOffValue(), "077:40");
    EXPECT_EQ(decoder.GetDayTime(1), "04:51");
    EXPECT_EQ(decoder.GetStartOvertime(), "00:00");
    EXPECT_EQ(decoder.GetStartVacationDays(), "18.00");
    EXPECT_EQ(decoder.GetOvertimeAfter(), "01:30");
}

// The four time texts are fixed five-byte fields returned byte for byte: embedded NULs, trailing
// blanks and bytes above 0x7F are kept.
TEST(ContractRecord, CharacterFieldsKeepEveryByte) {
    ContractSettingsFields settings;
    settings.lunchBreak = std::string("0\0:45", 5);
    settings.normalStartTime = "7:30 ";
    settings.normalEndTime = "16h\xBD\xFF"; // 8-bit bytes stay as they are
    settings.weeklyWorkTime = "38:30";
    TContractRecordClass decoder = Decoder(settings);
    EXPECT_EQ(decoder.GetLunchBreak(), std::string("0\0:45", 5));
    EXPECT_EQ(decoder.GetNormalStartTime(), "7:30 ");
    EXPECT_EQ(decoder.GetNormalEndTime(), "16h\xBD\xFF");
    EXPECT_EQ(decoder.GetWeeklyWorkTime(), "38:30");

    // A short record gives five NULs, not a shorter text.
    TContractRecordClass shortRecord = Decoder("4", ContractTimesBytes());
    EXPECT_EQ(shortRecord.GetLunchBreak(), Bytes(5, '\0'));
    EXPECT_EQ(shortRecord.GetWeeklyWorkTime(), Bytes(5, '\0'));
}

// Vacation days are read from offset 34 up to the first NUL, unlimited by the seven bytes set
// aside for them. A full field therefore runs on into the working-days byte: 0x3E is '>', while
// 0x00 ends the text.
TEST(ContractRecord, VacationDaysRunToTheFirstNul) {
    struct Case {
        std::string stored;
        std::uint8_t workingDays;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"30", 0x3E, "30"},
        {"", 0x3E, ""},
        {"25,5", 0x3E, "25,5"},
        {"123456", 0x3E, "123456"},
        // Seven characters leave no room for the NUL: the working-days byte follows.
        {"1234567", 0x3E, "1234567>"},
        {"1234567", 0x00, "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ContractSettingsFields settings;
        settings.vacationDays = c.stored;
        settings.workingDays = c.workingDays;
        EXPECT_EQ(Decoder(settings).GetVacationDays(), c.text);
    }
}

// The unit size byte is written in decimal without padding.
TEST(ContractRecord, UnitSizeByte) {
    for (int size : {0, 1, 15, 60, 255}) {
        ContractTimesFields times;
        times.unitSize = static_cast<std::uint8_t>(size);
        EXPECT_EQ(Decoder(times).GetUnitSize(), std::to_string(size));
    }
}

// The contract number is held apart from both records: 0 on a new decoder, and setting records
// afterwards leaves a set number as it is.
TEST(ContractRecord, ContractNumberIsKeptApart) {
    TContractRecordClass decoder;
    EXPECT_EQ(decoder.GetContractNumber(), 0);
    decoder.SetContractNumber(3);
    decoder.SetSettingsRecord(TRecordText(ContractSettingsBytes()));
    decoder.SetTimesRecord(TRecordText(ContractTimesBytes()));
    EXPECT_EQ(decoder.GetContractNumber(), 3);
}

TEST(ContractRecord, EitherSetterClearsEveryDecodedValue) {
    ContractSettingsFields settingsA;
    ContractSettingsFields settingsB;
    settingsB.lunchBreak = "00:45";
    settingsB.normalStartTime = "07:30";
    settingsB.normalEndTime = "15:45";
    settingsB.flags = 0x07;
    settingsB.weeklyWorkTime = "38:30";
    settingsB.vacationDays = "25";
    settingsB.workingDays = 0x41;
    settingsB.timeCutOffMinutes = 600;
    settingsB.timeCutOffType = 2;
    settingsB.effectiveDay = 15;
    settingsB.effectiveMonth = 6;
    settingsB.effectiveYear = 2004;
    settingsB.holidayCutOffNumber = 1005;
    settingsB.holidayCutOffFirst = 3;
    settingsB.holidayCutOffSecond = 31;
    ContractTimesFields timesA;
    timesA.startVacationWhole = 30;
    ContractTimesFields timesB;
    timesB.dayMinutes = {30, 450, 450, 450, 450, 240, 60};
    timesB.startOvertimeMinutes = -90;
    timesB.startVacationWhole = 2001;
    timesB.startVacationTenths = 5;
    timesB.overtimeAfterMinutes = 500;
    timesB.unitSize = 30;

    const std::string sa = ContractSettingsBytes(settingsA), sb = ContractSettingsBytes(settingsB);
    const std::string ta = ContractTimesBytes(timesA), tb = ContractTimesBytes(timesB);
    const TSnapshot snapshotA = [&] {
        TContractRecordClass d = Decoder(sa, ta);
        return Snapshot(d);
    }();
    const TSnapshot snapshotB = [&] {
        TContractRecordClass d = Decoder(sb, tb);
        return Snapshot(d);
    }();
    // The two contracts differ in every getter except the days outside the week, so a marker left
    // set shows.
    for (const auto& [name, value] : snapshotA) {
        if (name == "working day 0" || name == "working day 8" || name == "date other")
            continue;
        EXPECT_NE(value, snapshotB.at(name)) << name;
    }

    // A snapshot is taken before the second record is set, so any value decoded from the old
    // record and kept after the setter would make the decoder differ from one built fresh from the
    // mixed pair.
    for (bool settingsFirst : {true, false}) {
        SCOPED_TRACE(settingsFirst ? "settings first" : "times first");
        TContractRecordClass decoder = Decoder(sa, ta);
        Snapshot(decoder);
        if (settingsFirst)
            decoder.SetSettingsRecord(TRecordText(sb));
        else
            decoder.SetTimesRecord(TRecordText(tb));
        // A decoder built directly from the mixed pair is the reference for the state after only
        // one setter has run.
        TContractRecordClass half = settingsFirst ? Decoder(sb, ta) : Decoder(sa, tb);
        EXPECT_EQ(Snapshot(decoder), Snapshot(half));
        if (settingsFirst)
            decoder.SetTimesRecord(TRecordText(tb));
        else
            decoder.SetSettingsRecord(TRecordText(sb));
        EXPECT_EQ(Snapshot(decoder), snapshotB);
    }
}

TEST(ContractRecord, ShortAndOddRecordsDecode) {
    const std::string allDays = "Sunday Monday Tuesday Wednesday Thursday Friday Saturday";
    // Expected values for records with every byte zero. Empty and one-byte records must decode the
    // same way, so missing bytes read as zero. Start overtime is 0 - 510000 minutes, giving
    // "-8500:00", and vacation days are empty because their first byte is NUL.
    const TSnapshot zero = {
        {"date English", "00/00/0"},
        {"date German", "00.00.0"},
        {"date other", "Error"},
        {"weekly", Bytes(5, '\0')},
        {"lunch", Bytes(5, '\0')},
        {"start", Bytes(5, '\0')},
        {"end", Bytes(5, '\0')},
        {"vacation days", ""},
        {"working days", ""},
        {"working day 1", "false"},
        {"suppress", "false"},
        {"suppress text", "no"},
        {"has start overtime", "false"},
        {"has start vacation", "false"},
        {"cut-off type", "0"},
        {"cut-off value", "000:00"},
        {"holiday cut-off", "false"},
        {"holiday date", ""},
        {"holiday value", ""},
        {"day 1", "00:00"},
        {"day 7", "00:00"},
        {"start overtime", "-8500:00"},
        {"start vacation", "0.00"},
        {"overtime after", "00:00"},
        {"unit size", "0"},
    };
    struct Case {
        const char* name;
        std::string settings;
        std::string times;
        TSnapshot expected;
    };
    // In "all digits" every byte is '7' (0x37 = 55). As an example, start vacation has whole days
    // 55·(256 + 16 + 1) = 15015, which is above 2000 and so gives -13015. Adding 5.5 + 0.55 gives
    // "-13021.05". The year 0x3737 = 14135 also gives the holiday value 14135 - 1000 = 13135.
    const std::vector<Case> cases = {
        {"all NUL", Bytes(100, '\0'), Bytes(100, '\0'), zero},
        {"empty", "", "", zero},
        {"one byte", "4", "5", zero},
        {"all 0xFF",
         Bytes(10000, '\xFF'),
         Bytes(10000, '\xFF'),
         {{"date English", "255/255/65535"}, {"date German", "255.255.65535"},
          {"weekly", Bytes(5, '\xFF')},      {"vacation days", Bytes(10000 - 34, '\xFF')},
          {"working days", allDays},         {"working day 7", "true"},
          {"working day 8", "false"},        {"suppress text", "yes"},
          {"has start overtime", "true"},    {"has start vacation", "true"},
          {"cut-off type", "255"},           {"cut-off value", "18568:15"},
          {"holiday cut-off", "true"},       {"holiday date", "255/255"},
          {"holiday value", "64535"},        {"day 1", "1160:15"},
          {"start overtime", "288596:15"},   {"start vacation", "-67643.05"},
          {"overtime after", "1160:15"},     {"unit size", "255"}}},
        {"all digits",
         Bytes(100, '7'),
         Bytes(100, '7'),
         {{"date English", "55/55/14135"},
          {"weekly", "77777"},
          {"vacation days", Bytes(100 - 34, '7')},
          {"working days", "Sunday Monday Tuesday Thursday Friday"},
          {"suppress text", "yes"},
          {"cut-off type", "55"},
          {"cut-off value", "4004:55"},
          {"holiday date", "55/55"},
          {"holiday value", "13135"},
          {"day 4", "250:15"},
          {"start overtime", "55579:35"},
          {"start vacation", "-13021.05"},
          {"unit size", "55"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TContractRecordClass decoder = Decoder(c.settings, c.times);
        ExpectFields(Snapshot(decoder), c.expected);
    }
}

// Records are read back through the file reader, indexed from 1, rather than built in memory.
// Settings are record 1 and times record 2. The remaining expected values come from the record
// builders' defaults.
TEST(ContractRecord, DecodesAContractReadFromAFile) {
    ContractSettingsFields settings;
    settings.effectiveDay = 5;
    settings.effectiveMonth = 3;
    ContractTimesFields times;
    times.startOvertimeMinutes = -90;
    testsupport::TempDir dir;
    testsupport::PdbBuilder builder;
    builder.Add(ContractSettingsBytes(settings)).Add(ContractTimesBytes(times));
    builder.WriteTo(dir.File("main.pdb"));

    TPDBClass reader;
    ASSERT_EQ(reader.Open(dir.File("main.pdb")), TOpenResult::Opened);
    TContractRecordClass decoder;
    decoder.SetSettingsRecord(reader.GetRecord(1));
    decoder.SetTimesRecord(reader.GetRecord(2));
    EXPECT_EQ(decoder.GetEffectiveFrom("German"), "05.03.2001");
    EXPECT_EQ(decoder.GetWorkingDays(), "Monday Tuesday Wednesday Thursday Friday");
    EXPECT_EQ(decoder.GetDayTime(2), "08:00");
    EXPECT_EQ(decoder.GetStartOvertime(), "-01:30");
    EXPECT_EQ(decoder.GetUnitSize(), "15");
}

// The fixed seed makes each failing pair reproducible. About one byte in four is drawn below 16,
// so the hex-digit fields often see real digits, and record lengths of 0 to 79 cover short
// records.
TEST(ContractRecord, RandomRecordsDecodeWithoutFault) {
    std::mt19937 random(510000);
    auto randomRecord = [&random] {
        std::string bytes(random() % 80, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 4 == 0 ? random() % 16 : random() % 256);
        return bytes;
    };
    TContractRecordClass reused;
    for (int i = 0; i < 3000; ++i) {
        // Each pair is decoded twice on the reused decoder and once on a fresh one, and all three
        // snapshots must agree. The weekly field must stay exactly five bytes whatever the input.
        std::string settings = randomRecord(), times = randomRecord();
        reused.SetSettingsRecord(TRecordText(settings));
        reused.SetTimesRecord(TRecordText(times));
        TSnapshot first = Snapshot(reused);
        EXPECT_EQ(Snapshot(reused), first);
        TContractRecordClass fresh = Decoder(settings, times);
        EXPECT_EQ(Snapshot(fresh), first);
        EXPECT_EQ(first["weekly"].size(), 5u);
        // The loop stops at the first failing pair and names its index, rather than repeating
        // failures for thousands of pairs.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "record pair " << i;
            break;
        }
    }
}
