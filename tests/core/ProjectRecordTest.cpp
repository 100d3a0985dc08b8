/*
 * Tests TProjectRecordClass, which decodes one project record from raw bytes into text fields,
 * costs, flags, a unit size and a project end. The language given to the constructor chooses the
 * wording of some results. Records are built either from ProjectFields through ProjectBytes or by
 * hand, and are handed over with SetRecord before any getter is called. Snapshot collects every
 * getter's result under a name so that whole decodes can be compared. The tests use this to show
 * that a reused decoder matches a fresh one and that short, odd or random records decode without
 * fault.
 */
#include "records/ProjectRecordClass.h"

#include "DecoderSnapshot.h"
#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "pdb/PDBClass.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

using testsupport::ProjectBytes;
using testsupport::ProjectFields;
using testsupport::PutAt;

using namespace decodertest;

namespace {

// Each call makes a new decoder, so its results cannot carry state over from an earlier record.
TProjectRecordClass Decoder(const std::string& bytes, const std::string& language = "English") {
    TProjectRecordClass decoder(language);
    decoder.SetRecord(TRecordText(bytes));
    return decoder;
}

TProjectRecordClass Decoder(const ProjectFields& fields, const std::string& language = "English") {
    return Decoder(ProjectBytes(fields), language);
}

// Every getter's result by name, the conversion error where the unit size may raise it.
TSnapshot Snapshot(TProjectRecordClass& decoder) {
    TSnapshot out;
    out["short"] = decoder.GetShortName(true);
    out["short export"] = decoder.GetShortName(false);
    out["long"] = decoder.GetLongName(true);
    out["long export"] = decoder.GetLongName(false);
    out["description"] = decoder.GetDescription(true);
    out["description export"] = decoder.GetDescription(false);
    // YesNo turns each flag into text so that it fits into the same map of strings.
    out["statistic"] = YesNo(decoder.GetStatisticRequest());
    out["start costs"] = decoder.GetFixStartCosts();
    out["start costs export"] = decoder.GetFixStartCostsForExport();
    out["per day"] = decoder.GetFixCostsPerDay();
    out["per day export"] = decoder.GetFixCostsPerDayForExport();
    out["per worked day"] = decoder.GetFixCostsPerWorkedDay();
    out["per worked day export"] = decoder.GetFixCostsPerWorkedDayForExport();
    out["per record"] = decoder.GetFixCostsPerRecord();
    out["per record export"] = decoder.GetFixCostsPerRecordForExport();
    out["per unit"] = decoder.GetCostsPerUnit();
    out["per unit export"] = decoder.GetCostsPerUnitForExport();
    out["separately"] = YesNo(decoder.GetCalcSeparately());
    // GetUnitSize throws EConvertError when the index is not a number; catching it here lets the
    // snapshot still record every other field.
    try {
        out["unit size"] = decoder.GetUnitSize();
    } catch (const platform::EConvertError&) {
        out["unit size"] = "EConvertError";
    }
    out["currency"] = decoder.GetCurrency();
    out["end"] = decoder.GetProjectEnd();
    out["planned"] = decoder.GetPlannedTime();
    return out;
}

} // namespace

TEST(ProjectRecord, NamesReplaceCommasOnlyInTheReturnedCopy) {
    struct Case {
        std::string stored;
        std::string withoutCommas;
    };
    const std::vector<Case> cases = {
        {"A,B", "A;B"}, {",,,", ";;;"}, {"A;B", "A;B"}, {"Plain", "Plain"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProjectFields fields;
        fields.shortName = c.stored;
        fields.longName = c.stored + " long";
        fields.description = c.stored + " description";
        TProjectRecordClass decoder = Decoder(fields);
        // With false, commas become semicolons, so "A,B" gives "A;B"; with true, the text comes
        // back as stored.
        EXPECT_EQ(decoder.GetShortName(false), c.withoutCommas);
        EXPECT_EQ(decoder.GetShortName(true), c.stored);
        EXPECT_EQ(decoder.GetLongName(false), c.withoutCommas + " long");
        EXPECT_EQ(decoder.GetLongName(true), c.stored + " long");
        EXPECT_EQ(decoder.GetDescription(false), c.withoutCommas + " description");
        EXPECT_EQ(decoder.GetDescription(true), c.stored + " description");
        // Asking for the export form again after the stored one shows that the replacement was
        // made on a copy and never written back into the record.
        EXPECT_EQ(decoder.GetShortName(false), c.withoutCommas);
    }
}

TEST(ProjectRecord, FieldsStartAtTheirOffsetsAndRunToTheFirstNul) {
    struct Case {
        const char* name;
        ProjectFields fields;
        std::string shortName;
        std::string longName;
        std::string description;
    };
    // The short name has a 17-byte room and the long name a 31-byte room. A field that fills its
    // room with no NUL runs on into the next field.
    const std::string thirty(30, 'L');
    const std::string sixteen(16, 'S');
    const std::string seventeen(17, 'S');
    std::vector<Case> cases;
    {
        Case c{"long name of 30", {}, "Office", thirty, "Daily work at the office"};
        c.fields.longName = thirty;
        cases.push_back(c);
    }
    {
        // 31 L's leave no NUL before the description at offset 48 (17 + 31), so the long name
        // reads on through the description text.
        Case c{"long name filling its room",
               {},
               "Office",
               thirty + "L" + "Daily work at the office",
               "Daily work at the office"};
        c.fields.longName = thirty + "L";
        cases.push_back(c);
    }
    {
        Case c{"short name of 16", {}, sixteen, "Office work", "Daily work at the office"};
        c.fields.shortName = sixteen;
        cases.push_back(c);
    }
    {
        // 17 S's fill the short name's room, so the read continues into the long name "Office
        // work" until its NUL.
        Case c{"short name filling its room",
               {},
               seventeen + "Office work",
               "Office work",
               "Daily work at the office"};
        c.fields.shortName = seventeen;
        cases.push_back(c);
    }
    {
        // An empty long name is a NUL at its start: it reads as empty and leaves the description
        // untouched.
        Case c{"empty long name", {}, "Office", "", "Daily work at the office"};
        c.fields.longName = "";
        cases.push_back(c);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectRecordClass decoder = Decoder(c.fields);
        EXPECT_EQ(decoder.GetShortName(true), c.shortName);
        EXPECT_EQ(decoder.GetLongName(true), c.longName);
        EXPECT_EQ(decoder.GetDescription(true), c.description);
    }
}

TEST(ProjectRecord, CostsAsStoredAndForExport) {
    struct Case {
        std::string stored;
        std::string forExport;
    };
    const std::vector<Case> cases = {
        {"12,50", "12.50"}, {"12.50", "12.50"}, {"1.234,5", "1.234.5"}, {"", ""}, {"0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProjectFields fields;
        fields.fixStartCosts = c.stored;
        // Each cost gets its own suffix, so a getter that reads the wrong field would show.
        fields.fixCostsPerDay = c.stored + "1";
        fields.fixCostsPerWorkedDay = c.stored + "2";
        fields.fixCostsPerRecord = c.stored + "3";
        fields.costsPerUnit = c.stored + "4";
        TProjectRecordClass decoder = Decoder(fields);
        // For export, every comma becomes a point and existing points stay, so "1.234,5" becomes
        // "1.234.5"; the text is not parsed as a number.
        EXPECT_EQ(decoder.GetFixStartCostsForExport(), c.forExport);
        EXPECT_EQ(decoder.GetFixStartCosts(), c.stored);
        EXPECT_EQ(decoder.GetFixCostsPerDayForExport(), c.forExport + "1");
        EXPECT_EQ(decoder.GetFixCostsPerDay(), c.stored + "1");
        EXPECT_EQ(decoder.GetFixCostsPerWorkedDayForExport(), c.forExport + "2");
        EXPECT_EQ(decoder.GetFixCostsPerWorkedDay(), c.stored + "2");
        EXPECT_EQ(decoder.GetFixCostsPerRecordForExport(), c.forExport + "3");
        EXPECT_EQ(decoder.GetFixCostsPerRecord(), c.stored + "3");
        EXPECT_EQ(decoder.GetCostsPerUnitForExport(), c.forExport + "4");
        EXPECT_EQ(decoder.GetCostsPerUnit(), c.stored + "4");
    }
}

TEST(ProjectRecord, FlagsAreTrueOnlyForTheCharacterOne) {
    struct Case {
        char stored;
        bool flag;
    };
    const std::vector<Case> cases = {
        {'1', true},  {'0', false},    {'\0', false},   {' ', false},
        {'Y', false}, {'\xB9', false}, {'\x01', false},
    };
    for (const Case& c : cases) {
        // The byte is traced as a number because some of the cases are not printable.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.stored)));
        ProjectFields statistic;
        statistic.statisticRequest = c.stored;
        // The other flag is set to the opposite value, so reading a flag from the wrong offset
        // shows up as a mismatch.
        statistic.calcSeparately = c.stored == '1' ? '0' : '1';
        TProjectRecordClass first = Decoder(statistic);
        EXPECT_EQ(first.GetStatisticRequest(), c.flag);
        EXPECT_EQ(first.GetCalcSeparately(), !c.flag);

        ProjectFields separately;
        separately.calcSeparately = c.stored;
        separately.statisticRequest = c.stored == '1' ? '0' : '1';
        TProjectRecordClass second = Decoder(separately);
        EXPECT_EQ(second.GetCalcSeparately(), c.flag);
        EXPECT_EQ(second.GetStatisticRequest(), !c.flag);
    }
}

TEST(ProjectRecord, UnitSizeFromTheListInTheLanguage) {
    struct Case {
        std::string language;
        std::string index;
        std::optional<std::string> text; // none: conversion error
    };
    // The stored index is read as a decimal number and picks an entry in the list for the
    // decoder's language, so "07" and "-0" act like 7 and 0.
    const std::vector<Case> cases = {
        {"English", "0", "1 min"},
        {"English", "1", "2 min"},
        {"English", "2", "3 min"},
        {"English", "3", "4 min"},
        {"English", "4", "5 min"},
        {"English", "5", "6 min"},
        {"English", "6", "10 min"},
        {"English", "7", "12 min"},
        {"English", "8", "15 min"},
        {"English", "9", "20 min"},
        {"English", "10", "30 min"},
        {"English", "11", "1 hour"},
        {"German", "0", "1 Min"},
        {"German", "6", "10 Min"},
        {"German", "10", "30 Min"},
        {"German", "11", "1 Stunde"},
        {"French", "0", "1 "},
        {"English", "07", "12 min"},
        // Numbers without an entry show what is stored instead of reading past the list.
        {"English", "12", "12"},
        {"German", "99", "99"},
        {"English", "-1", "-1"},
        {"English", "-0", "1 min"},
        // Not a decimal number: the conversion error.
        {"English", "", std::nullopt},
        {"English", "a", std::nullopt},
        {"German", "1a", std::nullopt},
        {"English", " 1", std::nullopt},
        {"English", "1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language + " '" + c.index + "'");
        ProjectFields fields;
        fields.unitSize = c.index;
        TProjectRecordClass decoder = Decoder(fields, c.language);
        if (!c.text) {
            EXPECT_THROW(decoder.GetUnitSize(), platform::EConvertError);
            // A second call throws again, showing that a failed conversion leaves nothing cached,
            // and the currency beside it still decodes.
            EXPECT_THROW(decoder.GetUnitSize(), platform::EConvertError); // nothing half-kept
            EXPECT_EQ(decoder.GetCurrency(), "EUR");
            continue;
        }
        EXPECT_EQ(decoder.GetUnitSize(), *c.text);
    }

    // A stored index without a NUL runs on into the currency and is no number any more.
    std::string bytes = ProjectBytes();
    // Three digits with no NUL after them fill the index's room, so the text that is read runs on
    // into the currency bytes.
    PutAt(bytes, 183, "007");
    EXPECT_THROW(Decoder(bytes).GetUnitSize(), platform::EConvertError);
}

TEST(ProjectRecord, ProjectEnd) {
    struct Case {
        std::string stored;
        std::string english;
        std::string german;
    };
    // Empty, "4" and "45" give the last-projectwork wording, and "5" and "5.1.2003" give the
    // current-date wording. Any other text is shown as stored, in both languages.
    const std::vector<Case> cases = {
        {"", "last projectwork", "letzte Projektarbeit"},
        {"4", "last projectwork", "letzte Projektarbeit"},
        {"45", "last projectwork", "letzte Projektarbeit"},
        {"5", "current date", "aktuelles Datum"},
        {"5.1.2003", "current date", "aktuelles Datum"},
        {"31.12.2002", "31.12.2002", "31.12.2002"},
        {"x", "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ProjectFields fields;
        fields.projectEnd = c.stored;
        EXPECT_EQ(Decoder(fields, "English").GetProjectEnd(), c.english);
        EXPECT_EQ(Decoder(fields, "German").GetProjectEnd(), c.german);
    }
}

TEST(ProjectRecord, CurrencyAndPlannedTimeAsStored) {
    ProjectFields fields;
    // A byte above 0x7F comes back unchanged, so no character conversion is applied to the
    // currency.
    fields.currency = "\x80";
    // 300 bytes of planned time come back whole, so this field is read to the record's end rather
    // than cut at a fixed width.
    fields.plannedTime = std::string(300, 'p');
    TProjectRecordClass decoder = Decoder(fields);
    EXPECT_EQ(decoder.GetCurrency(), "\x80");
    EXPECT_EQ(decoder.GetPlannedTime(), std::string(300, 'p'));
}

TEST(ProjectRecord, NewRecordAfterGettersGivesItsOwnValues) {
    ProjectFields first;
    ProjectFields second;
    second.shortName = "Garden,1";
    second.longName = "Garden work,2";
    second.description = "Weeding, mowing";
    second.statisticRequest = '0';
    second.fixStartCosts = "100,00";
    second.fixCostsPerDay = "5,5";
    second.fixCostsPerWorkedDay = "7,25";
    second.fixCostsPerRecord = "1,1";
    second.costsPerUnit = "20,00";
    second.calcSeparately = '1';
    second.unitSize = "11";
    second.currency = "DM";
    second.projectEnd = "5";
    second.plannedTime = "12:00";
    // broken differs from the default only in a unit size that cannot convert, so the pairs with x
    // cover a decoder moving onto or away from a record that throws.
    ProjectFields broken = first;
    broken.unitSize = "x";

    const std::string a = ProjectBytes(first), b = ProjectBytes(second), x = ProjectBytes(broken);
    {
        // The two records differ in every getter, so a marker left set shows.
        TProjectRecordClass da = Decoder(a), db = Decoder(b);
        TSnapshot sa = Snapshot(da), sb = Snapshot(db);
        for (const auto& [name, value] : sa)
            EXPECT_NE(value, sb.at(name)) << name;
    }
    // Each pair decodes one record, reads every getter, then switches the same decoder to the
    // other record. Its snapshot must match a fresh decoder's, so no value from the first record
    // may survive SetRecord.
    const std::vector<std::pair<std::string, std::string>> pairs = {{a, b}, {b, a}, {a, x}, {x, a}};
    for (const auto& [before, after] : pairs) {
        TProjectRecordClass decoder = Decoder(before, "German");
        // The result is dropped: the call only fills whatever the decoder may keep between
        // getters.
        Snapshot(decoder);
        decoder.SetRecord(TRecordText(after));
        TProjectRecordClass fresh = Decoder(after, "German");
        EXPECT_EQ(Snapshot(decoder), Snapshot(fresh));
    }
}

TEST(ProjectRecord, ShortAndOddRecordsDecode) {
    // A record with a NUL at every field decodes to empty texts, false flags, the conversion error
    // for the empty index and the last-projectwork wording for the empty end.
    const TSnapshot empty = {
        {"short", ""},           {"long", ""},
        {"description", ""},     {"statistic", "false"},
        {"start costs", ""},     {"per unit export", ""},
        {"separately", "false"}, {"unit size", "EConvertError"},
        {"currency", ""},        {"end", "last projectwork"},
        {"planned", ""},
    };
    struct Case {
        const char* name;
        std::string bytes;
        TSnapshot expected;
    };
    const std::vector<Case> cases = {
        {"all NUL", Bytes(300, '\0'), empty},
        {"empty", "", empty},
        {"one byte", "A",
         [&] {
             TSnapshot e = empty;
             e["short"] = "A";
             return e;
         }()},
        {"all 0xFF",
         Bytes(10000, '\xFF'),
         {{"short", Bytes(10000, '\xFF')},
          {"long", Bytes(10000 - 17, '\xFF')},
          {"description export", Bytes(10000 - 48, '\xFF')},
          {"statistic", "false"},
          {"per day export", Bytes(10000 - 141, '\xFF')},
          {"separately", "false"},
          {"unit size", "EConvertError"},
          {"end", Bytes(10000 - 191, '\xFF')},
          {"planned", Bytes(10000 - 202, '\xFF')}}},
        {"all digits",
         Bytes(300, '1'),
         {{"short", Bytes(300, '1')},
          {"statistic", "true"},
          {"per unit", Bytes(300 - 171, '1')},
          {"separately", "true"},
          {"unit size", "EConvertError"}, // far too large a number
          {"end", Bytes(300 - 191, '1')},
          {"planned", Bytes(300 - 202, '1')}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProjectRecordClass decoder = Decoder(c.bytes);
        ExpectFields(Snapshot(decoder), c.expected);
    }
}

TEST(ProjectRecord, DecodesRecordsReadFromAFile) {
    ProjectFields garden;
    garden.shortName = "Garden";
    garden.unitSize = "11";
    testsupport::TempDir dir;
    testsupport::PdbBuilder builder;
    // Record 1 uses the default fields; record 2 changes only the short name and sets index 11.
    builder.Add(ProjectBytes()).Add(ProjectBytes(garden));
    builder.WriteTo(dir.File("projects.pdb"));

    TPDBClass reader;
    ASSERT_EQ(reader.Open(dir.File("projects.pdb")), TOpenResult::Opened);
    TProjectRecordClass decoder("German");
    // The record comes straight from the reader, so a file's record decodes like built bytes, here
    // with German wording: index 11 gives "1 Stunde".
    decoder.SetRecord(reader.GetRecord(1));
    EXPECT_EQ(decoder.GetShortName(true), "Office");
    EXPECT_EQ(decoder.GetUnitSize(), "15 Min");
    EXPECT_EQ(decoder.GetCostsPerUnitForExport(), "12.50");
    EXPECT_EQ(decoder.GetProjectEnd(), "letzte Projektarbeit");
    decoder.SetRecord(reader.GetRecord(2));
    EXPECT_EQ(decoder.GetShortName(true), "Garden");
    EXPECT_EQ(decoder.GetUnitSize(), "1 Stunde");
}

TEST(ProjectRecord, RandomRecordsDecodeWithoutFault) {
    // A fixed seed makes every run draw the same 3000 records, so any failure can be repeated.
    std::mt19937 random(12502002);
    // Digits, commas and NULs often enough to reach the deeper paths.
    auto randomByte = [&random]() -> char {
        switch (random() % 4) {
        case 0:
            return static_cast<char>('0' + random() % 10);
        case 1:
            return random() % 2 ? ',' : '\0';
        default:
            return static_cast<char>(random() % 256);
        }
    };
    TProjectRecordClass reused("English");
    for (int i = 0; i < 3000; ++i) {
        // Lengths of 0 to 259 cover records shorter than the later field offsets as well as
        // full-length ones.
        std::string bytes(random() % 260, '\0');
        for (char& c : bytes)
            c = randomByte();
        reused.SetRecord(TRecordText(bytes));
        TSnapshot first = Snapshot(reused);
        // Reading twice must give the same snapshot, so the getters must leave the decoder's state
        // as it was.
        EXPECT_EQ(Snapshot(reused), first);
        TProjectRecordClass fresh = Decoder(bytes);
        EXPECT_EQ(Snapshot(fresh), first);
        // Whatever bytes are stored, the export short name must contain no comma.
        EXPECT_EQ(first["short export"].find(','), std::string::npos);
        // The loop stops at the first failing record and names it, so one fault does not flood the
        // output with up to 3000 reports.
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "record " << i;
            break;
        }
    }
}
