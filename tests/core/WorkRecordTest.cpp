/*
 * Tests the decoder of a stored work record. SetRecord hands it the record's bytes and length, and
 * each getter reads one field from them: date text in German or English, date parts, times, lunch
 * break, billing, record type, project and note. Records come from WorkEntryFields through
 * WorkEntryBytes, with single fields changed or bytes overwritten by PutAt, and from a PDB file
 * built on disk. Later tests check that a decoder given a new record by SetRecord answers exactly
 * as a fresh one does, and that thousands of random records decode the same way twice.
 */
#include "records/WorkRecordClass.h"

#include "DecoderSnapshot.h"
#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "pdb/PDBClass.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using testsupport::PutAt;
using testsupport::WorkEntryBytes;
using testsupport::WorkEntryFields;

using namespace decodertest;

namespace {

TWorkRecordClass Decoder(const std::string& bytes, std::optional<std::int64_t> length = {}) {
    TWorkRecordClass decoder;
    // Without a length the record's length is its byte count; tests pass a different one to see
    // how the note follows the length alone.
    decoder.SetRecord(TRecordText(bytes), length.value_or(static_cast<std::int64_t>(bytes.size())));
    return decoder;
}

TWorkRecordClass Decoder(const WorkEntryFields& fields) { return Decoder(WorkEntryBytes(fields)); }

// Every getter's result as text, the conversion error where a getter may raise it.
std::vector<std::string> Snapshot(TWorkRecordClass& decoder) {
    std::vector<std::string> out;
    out.emplace_back(decoder.GetDate("German"));
    out.emplace_back(decoder.GetDate("English"));
    // GetDateParts and GetBillable are the two getters here that may throw. Catching their error
    // keeps the list at one entry per getter, in a fixed order that later tests compare index by
    // index.
    try {
        auto parts = decoder.GetDateParts();
        out.push_back(std::to_string(parts.year) + "-" + std::to_string(parts.month) + "-" +
                      std::to_string(parts.day));
    } catch (const platform::EConvertError&) {
        out.push_back("EConvertError");
    }
    out.emplace_back(decoder.GetStartTime());
    out.emplace_back(decoder.GetEndTime());
    out.emplace_back(decoder.GetLunchBreak() ? "lunch" : "no lunch");
    out.emplace_back(decoder.GetLunchBreakLength());
    try {
        out.emplace_back(decoder.GetBillable() ? "billable" : "not billable");
    } catch (const platform::EConvertError&) {
        out.push_back("EConvertError");
    }
    out.emplace_back(decoder.GetRecordType());
    out.emplace_back(decoder.GetProject());
    out.emplace_back(decoder.GetNote());
    return out;
}

} // namespace

TEST(WorkRecord, DateInEachLanguage) {
    struct Case {
        std::string date;
        std::string german;
        std::string english;
    };
    // The date is split at its first two points into day, month and year; German joins them as
    // day.month.year and English as month/day/year. With no point, as in "2412200000", the day
    // takes all ten characters and month and year are empty, giving "2412200000.." and
    // "/2412200000/".
    const std::vector<Case> cases = {
        {"24.12.2000", "24.12.2000", "12/24/2000"},
        {"01.02.0003", "01.02.0003", "02/01/0003"}, // leading zeros stay
        {"2412200000", "2412200000..", "/2412200000/"},
        {"24.1220000", "24.1220000.", "1220000/24/"},
        {"1.2.3.4567", "1.2.3.4567", "2/1/3.4567"}, // points after the second belong to the year
        {"..........", "..........", "//........"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        WorkEntryFields fields;
        fields.date = c.date;
        TWorkRecordClass decoder = Decoder(fields);
        EXPECT_EQ(decoder.GetDate("German"), c.german);
        EXPECT_EQ(decoder.GetDate("English"), c.english);
        // Only the exact names "German" and "English" are known; a name in other case, another
        // language or an empty name gives "Error".
        for (const char* other : {"", "english", "GERMAN", "French"})
            EXPECT_EQ(decoder.GetDate(other), "Error");
    }
}

TEST(WorkRecord, DateParts) {
    struct Case {
        std::string date;
        std::optional<TWorkRecordClass::TDateParts> parts; // none: conversion error
    };
    // A missing piece, a space or any non-digit in a piece makes GetDateParts throw. ':' and '/'
    // lie just after '9' and just before '0' in ASCII, so they test both edges of the digit range.
    // A leading '+' and an extra leading zero still read as numbers.
    const std::vector<Case> cases = {
        {"24.12.2000", TWorkRecordClass::TDateParts{2000, 12, 24}},
        {"01.02.0003", TWorkRecordClass::TDateParts{3, 2, 1}},
        {"24.12.20a0", std::nullopt},
        {"24.1220000", std::nullopt}, // no year
        {"2412200000", std::nullopt},
        {"24.12. 200", std::nullopt},
        {std::string(10, '\0'), std::nullopt},
        // The characters next to the digits, and one with the high bit, are no digits anywhere.
        {"24.12.200:", std::nullopt},
        {"/4.12.2000", std::nullopt},
        {"24.1:.2000", std::nullopt},
        {"24.12.2\xB9" "00", std::nullopt},
        {"24:12.2000", std::nullopt},
        // Not the stored form, yet numbers.
        {"+4.12.2000", TWorkRecordClass::TDateParts{2000, 12, 4}},
        {"4.12.02000", TWorkRecordClass::TDateParts{2000, 12, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        WorkEntryFields fields;
        fields.date = c.date;
        TWorkRecordClass decoder = Decoder(fields);
        if (!c.parts) {
            EXPECT_THROW(decoder.GetDateParts(), platform::EConvertError);
            // A date that cannot be converted still has its text form.
            EXPECT_NO_THROW(decoder.GetDate("German"));
            continue;
        }
        auto parts = decoder.GetDateParts();
        EXPECT_EQ(parts.year, c.parts->year);
        EXPECT_EQ(parts.month, c.parts->month);
        EXPECT_EQ(parts.day, c.parts->day);
    }
}

TEST(WorkRecord, RecordTypeFromItsTwoCharacters) {
    struct Case {
        std::string characters;
        std::string text;
    };
    // Non-digit characters are passed over, so "x4" reads as 4, and "  " or two NULs read as 0.
    // The codes 0 to 11 each have a text, 99 also gives "normal work", and other codes such as 12
    // show their digits.
    const std::vector<Case> cases = {
        {"00", "normal work"},
        {"01", "work overtime"},
        {"02", "vacation day"},
        {"03", "decrease overtime"},
        {"04", "public holiday"},
        {"05", "religious holiday"},
        {"06", "report sick"},
        {"07", "manual decrease"},
        {"08", "manual increase"},
        {"09", "statistic only"},
        {"10", "partial vacation day"},
        {"11", "partial sick"},
        {"1 ", "work overtime"},
        {" 1", "work overtime"},
        {"x4", "public holiday"},
        {"  ", "normal work"},
        {std::string(2, '\0'), "normal work"},
        {"\xB9\xB2", "normal work"}, // superscript one and two are no digits
        {"99", "normal work"},
        // Codes without a row show their number instead of nothing.
        {"12", "12"},
        {"50", "50"},
        {"98", "98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characters);
        WorkEntryFields fields;
        fields.recordType = c.characters;
        EXPECT_EQ(Decoder(fields).GetRecordType(), c.text);
    }
}

TEST(WorkRecord, VacationDayHidesTimesAndLunchBreak) {
    // Each spelling of type 2 hides both times, the lunch flag and its length, even with flag '1'
    // and length "06", which otherwise show a lunch of 0:30.
    for (std::string type : {"02", "2 ", " 2"}) {
        SCOPED_TRACE(type);
        WorkEntryFields fields;
        fields.recordType = type;
        fields.flag = '1';
        fields.lunchBreak = "06";
        TWorkRecordClass decoder = Decoder(fields);
        EXPECT_EQ(decoder.GetStartTime(), "--:--");
        EXPECT_EQ(decoder.GetEndTime(), "--:--");
        EXPECT_FALSE(decoder.GetLunchBreak());
        EXPECT_EQ(decoder.GetLunchBreakLength(), "--:--");
        EXPECT_TRUE(decoder.GetBillable());
    }
    // Billable ignores the record type.
    WorkEntryFields fields;
    fields.recordType = "02";
    fields.flag = '3';
    EXPECT_FALSE(Decoder(fields).GetBillable());
}

TEST(WorkRecord, TimesAsStored) {
    WorkEntryFields fields;
    // A time is returned byte for byte, here five bytes with a NUL and a letter, without any
    // check.
    fields.startTime = std::string("7:5\0x", 5);
    fields.endTime = "23:59";
    TWorkRecordClass decoder = Decoder(fields);
    EXPECT_EQ(decoder.GetStartTime(), std::string("7:5\0x", 5));
    EXPECT_EQ(decoder.GetEndTime(), "23:59");
}

TEST(WorkRecord, FlagDigitAndLunchBreakLength) {
    struct Case {
        char flag;
        std::string lengthCharacters;
        bool lunch;
        std::string length;
        std::optional<bool> billable; // none: conversion error
    };
    // The length counts units of five minutes: "06" is 30 minutes, "0:30"; "12" is 60, shown "1:0"
    // with unpadded minutes; and "99" is 495, "8:15". Non-digits are passed over, so " 6" and "6x"
    // read as 6, and a length of zero shows "Prefs". Without the lunch flag the length is "--:--".
    // Among the digits, 2, 3, 6 and 7 are not billable while 0, 1, 5 and 9 are, the ones whose bit
    // of value 2 is clear.
    const std::vector<Case> cases = {
        {'1', "06", true, "0:30", true},
        {'1', "00", true, "Prefs", true},
        {'1', "12", true, "1:0", true},
        {'1', "18", true, "1:30", true},
        {'1', "05", true, "0:25", true},
        {'1', "99", true, "8:15", true},
        {'1', " 6", true, "0:30", true},
        {'1', "6x", true, "0:30", true},
        {'1', "  ", true, "Prefs", true},
        {'0', "06", false, "--:--", true},
        {'\0', "06", false, "--:--", true},
        {'2', "06", false, "--:--", false},
        {'3', "06", true, "0:30", false},
        {'5', "06", true, "0:30", true},
        {'6', "06", false, "--:--", false},
        {'7', "06", true, "0:30", false},
        {'9', "06", true, "0:30", true},
        // Below "1" counts as "1" for billing; the lunch flag is the low bit of the code.
        {' ', "06", false, "--:--", true},
        {'/', "06", true, "0:30", true},
        {'\x01', "06", true, "0:30", true},
        // At or above "1" but no digit: billing cannot be read.
        {'A', "06", true, "0:30", std::nullopt},
        {':', "06", false, "--:--", std::nullopt},
        {'\x80', "06", false, "--:--", std::nullopt},
        {'\xFF', "06", true, "0:30", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("flag ") + std::to_string(static_cast<unsigned char>(c.flag)) +
                     " length " + c.lengthCharacters);
        WorkEntryFields fields;
        fields.flag = c.flag;
        fields.lunchBreak = c.lengthCharacters;
        TWorkRecordClass decoder = Decoder(fields);
        EXPECT_EQ(decoder.GetLunchBreak(), c.lunch);
        EXPECT_EQ(decoder.GetLunchBreakLength(), c.length);
        if (c.billable)
            EXPECT_EQ(decoder.GetBillable(), *c.billable);
        else
            EXPECT_THROW(decoder.GetBillable(), platform::EConvertError);
    }
}

TEST(WorkRecord, ProjectTakesAtMostSixteenCharacters) {
    struct Case {
        std::string project;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"Office", "Office"},
        {"", ""},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP"},
        {"A,B \xE4", "A,B \xE4"}, // bytes as stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project);
        WorkEntryFields fields;
        fields.project = c.project;
        std::string bytes = WorkEntryBytes(fields);
        // With text at offset 48 the gap after the project holds no NUL, so only the cap of 16
        // ends the longer cases.
        PutAt(bytes, 48, "not read"); // the gap after the project holds no NUL
        EXPECT_EQ(Decoder(bytes).GetProject(), c.expected);
    }
}

TEST(WorkRecord, NoteStopsAtNulAndRecordLength) {
    std::string seven = WorkEntryBytes();
    // PutAt writes the seven bytes at offsets 83 to 89, the start of the note.
    PutAt(seven, 83, "1234567"); // 90 bytes, no NUL in the last 7
    std::string withNul = seven;
    PutAt(withNul, 86, std::string(1, '\0'));
    std::string full(10000, 'n');

    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t length;
        std::string note;
    };
    // The note holds the bytes from offset 83 up to the record length, clipped to the bytes
    // present and stopped at a NUL. A length of 88 gives five of the seven bytes and 500 gives all
    // seven. A length of 84 or less gives none even with byte 83 set, and a full record of 10000
    // gives 10000 − 83 = 9917.
    const std::vector<Case> cases = {
        {"84 bytes", WorkEntryBytes(), 84, ""},
        {"84 bytes, byte 83 set", seven, 84, ""},
        {"85 bytes", seven, 85, "12"},
        {"90 bytes", seven, 90, "1234567"},
        {"NUL inside", withNul, 90, "123"},
        {"length shorter than the bytes", seven, 88, "12345"},
        {"length beyond the bytes", seven, 500, "1234567"},
        {"length zero", seven, 0, ""},
        {"negative length", seven, -5, ""},
        {"full record", full, 10000, std::string(9917, 'n')},
        {"length beyond a full record", full, std::numeric_limits<std::int64_t>::max(),
         std::string(9917, 'n')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Decoder(c.bytes, c.length).GetNote(), c.note);
    }
}

TEST(WorkRecord, ShortAndOddRecordsDecode) {
    const std::string nul(10, '\0');
    struct Case {
        const char* name;
        std::string bytes;
        std::int64_t length;
        std::vector<std::string> expected;
    };
    // A one-byte record decodes as if all its bytes were NUL, its one byte included. A date
    // without points puts all ten characters into the day. 0xFF bytes are no digits, so the lunch
    // length reads zero, "Prefs", and billing throws, while the odd code turns lunch on. All '7's
    // give a length of 77 × 5 = 385 minutes, "6:25", and an unknown type shown as "77". A length
    // of 0 still decodes every fixed field and leaves only the note empty.
    const std::vector<Case> cases = {
        {"all NUL",
         Bytes(100, '\0'),
         100,
         {nul + "..", "/" + nul + "/", "EConvertError", Bytes(5, '\0'), Bytes(5, '\0'), "no lunch",
          "--:--", "billable", "normal work", "", ""}},
        {"one byte",
         "0",
         1,
         {nul + "..", "/" + nul + "/", "EConvertError", Bytes(5, '\0'), Bytes(5, '\0'), "no lunch",
          "--:--", "billable", "normal work", "", ""}},
        {"all 0xFF",
         Bytes(10000, '\xFF'),
         10000,
         {Bytes(10, '\xFF') + "..", "/" + Bytes(10, '\xFF') + "/", "EConvertError",
          Bytes(5, '\xFF'), Bytes(5, '\xFF'), "lunch", "Prefs", "EConvertError", "normal work",
          Bytes(16, '\xFF'), Bytes(9917, '\xFF')}},
        {"all digits",
         Bytes(100, '7'),
         100,
         {"7777777777..", "/7777777777/", "EConvertError", "77777", "77777", "lunch", "6:25",
          "not billable", "77", Bytes(16, '7'), Bytes(17, '7')}},
        {"all digits, no length",
         Bytes(100, '1'),
         0,
         {"1111111111..", "/1111111111/", "EConvertError", "11111", "11111", "lunch", "0:55",
          "billable", "partial sick", Bytes(16, '1'), ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWorkRecordClass decoder = Decoder(c.bytes, c.length);
        EXPECT_EQ(Snapshot(decoder), c.expected);
    }
}

TEST(WorkRecord, NewRecordAfterGettersGivesItsOwnValues) {
    WorkEntryFields first;
    first.note = "first note";
    WorkEntryFields second;
    second.date = "01.03.2004";
    second.startTime = "09:15";
    second.endTime = "18:45";
    second.flag = '2';
    second.recordType = "01";
    second.lunchBreak = "09";
    second.project = "Garden";
    second.note = "second note";
    WorkEntryFields vacation = first;
    vacation.recordType = "02";
    vacation.flag = 'X';

    const std::string a = WorkEntryBytes(first);
    const std::string b = WorkEntryBytes(second);
    const std::string v = WorkEntryBytes(vacation);
    {
        // The two records differ in every getter, so a marker left set shows.
        TWorkRecordClass da = Decoder(a), db = Decoder(b);
        std::vector<std::string> sa = Snapshot(da), sb = Snapshot(db);
        for (std::size_t i = 0; i < sa.size(); ++i)
            EXPECT_NE(sa[i], sb[i]) << "getter " << i;
    }
    // Both orders, and the pairs with a vacation record, check that nothing from the record before
    // carries over, such as the hiding of times.
    const std::vector<std::pair<std::string, std::string>> pairs = {{a, b}, {b, a}, {a, v}, {v, a}};
    for (const auto& [before, after] : pairs) {
        TWorkRecordClass decoder = Decoder(before);
        Snapshot(decoder);
        decoder.SetRecord(TRecordText(after), static_cast<std::int64_t>(after.size()));
        TWorkRecordClass fresh = Decoder(after);
        EXPECT_EQ(Snapshot(decoder), Snapshot(fresh));
    }
    // A new length alone changes the note.
    TWorkRecordClass decoder = Decoder(a);
    EXPECT_EQ(decoder.GetNote(), "first note");
    // With the same bytes and a shorter length, 86 − 83 leaves three bytes of the note.
    decoder.SetRecord(TRecordText(a), 86);
    EXPECT_EQ(decoder.GetNote(), "fir");
}

TEST(WorkRecord, DecodesRecordsReadFromAFile) {
    WorkEntryFields fields;
    fields.note = "Meeting, Report";
    testsupport::TempDir dir;
    testsupport::PdbBuilder builder;
    builder.Add(WorkEntryBytes(fields)).Add(WorkEntryBytes());
    builder.WriteTo(dir.File("main.pdb"));

    TPDBClass reader;
    ASSERT_EQ(reader.Open(dir.File("main.pdb")), TOpenResult::Opened);
    TWorkRecordClass decoder;
    // GetRecord(1) returns the first record added, whose default fields give the date, start time,
    // lunch and project checked below; GetRecord(2) is the second, with an empty note.
    decoder.SetRecord(reader.GetRecord(1), reader.GetRecordLength(1));
    EXPECT_EQ(decoder.GetDate("English"), "12/24/2000");
    EXPECT_EQ(decoder.GetStartTime(), "08:00");
    EXPECT_EQ(decoder.GetLunchBreakLength(), "0:30");
    EXPECT_EQ(decoder.GetProject(), "Office");
    EXPECT_EQ(decoder.GetNote(), "Meeting, Report");
    decoder.SetRecord(reader.GetRecord(2), reader.GetRecordLength(2));
    EXPECT_EQ(decoder.GetNote(), "");
}

TEST(WorkRecord, RandomRecordsDecodeWithoutFault) {
    // A fixed seed makes each run decode the same 3000 records.
    std::mt19937 random(20011224);
    // Digits, points and NULs often enough to reach the deeper paths.
    auto randomByte = [&random]() -> char {
        switch (random() % 4) {
        case 0:
            return static_cast<char>('0' + random() % 10);
        case 1:
            return random() % 2 ? '.' : '\0';
        default:
            return static_cast<char>(random() % 256);
        }
    };
    TWorkRecordClass reused;
    for (int i = 0; i < 3000; ++i) {
        std::string bytes(random() % 160, '\0');
        for (char& c : bytes)
            c = randomByte();
        // One record in five gets a length between −10 and 19989, whatever its bytes, to reach
        // negative, short and oversized lengths.
        std::int64_t length = random() % 5 == 0 ? static_cast<std::int64_t>(random() % 20000) - 10
                                                : static_cast<std::int64_t>(bytes.size());
        reused.SetRecord(TRecordText(bytes), length);
        std::vector<std::string> first = Snapshot(reused);
        // A second snapshot of the same decoder must match the first, so the getters leave no
        // state behind, and a fresh decoder must agree with the reused one.
        EXPECT_EQ(Snapshot(reused), first);
        TWorkRecordClass fresh = Decoder(bytes, length);
        EXPECT_EQ(Snapshot(fresh), first);
        EXPECT_LE(reused.GetProject().size(), 16u);
        // The note can hold no more than the bytes that both the length and the byte count allow,
        // less the 83 bytes before it.
        std::size_t held = std::min<std::int64_t>(std::max<std::int64_t>(length, 0),
                                                  static_cast<std::int64_t>(bytes.size()));
        EXPECT_LE(reused.GetNote().size(), held > 83 ? held - 83 : 0);
        // Stopping at the first failing record keeps one fault from repeating across thousands of
        // records.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "record " << i;
            break;
        }
    }
}
