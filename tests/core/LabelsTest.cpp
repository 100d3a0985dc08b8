/*
 * Checks GetLabel, which maps a key and a language name to a label and returns an empty string
 * unless both match exactly. One table-driven test covers hits, misses and case sensitivity. One
 * pins the escaped bytes of the two non-ASCII labels. One walks the keys other parts request and
 * requires a non-empty label in both languages.
 */
#include "records/Labels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Labels, LookupByExactKeyAndLanguage) {
    struct Case {
        std::string key;
        std::string language;
        std::string label;
    };
    // Every row that expects a hit has a non-empty label, so an empty label in a row can only mean
    // GetLabel must find nothing.
    const std::vector<Case> cases = {
        {"Min", "English", "min"},
        {"Min", "German", "Min"},
        {"Hour", "English", "hour"},
        {"Hour", "German", "Stunde"},
        // Two keys that differ by case alone, with different labels.
        {"UnitSize", "English", "Unitsize (in minutes)"},
        {"Unitsize", "English", "Unitsize"},
        {"UnitSize", "German", "Einheitengroesse (in Minuten)"},
        {"Unitsize", "German", "Einheitengroesse"},
        {"Contracts", "German", "Vertraege"},
        {"SelectDate", "English", "select date"},
        {"CalcSeperately", "English", "Calc seperately"},
        {"LengthLunchBreak", "English", "Lunchbreak-length"},
        {"Billable", "German", "bezahlt"},
        {"LastProjectWork", "German", "letzte Projektarbeit"},
        {"CurrentDate", "English", "current date"},
        // Nothing for an unknown key, a key in another case, or another language.
        {"min", "English", ""},
        {"unitsize", "English", ""},
        {"CalcSeparately", "English", ""},
        {"Nothing", "English", ""},
        {"", "English", ""},
        {"", "", ""},
        {"Min", "english", ""},
        {"Min", "GERMAN", ""},
        {"Min", "French", ""},
        {"Min", "", ""},
        {"Min", "English ", ""},
    };
    for (const Case& c : cases) {
        // Adds key and language to any failure message, so the failing row in the table can be
        // found.
        SCOPED_TRACE(c.key + " / " + c.language);
        EXPECT_EQ(GetLabel(c.key, c.language), c.label);
    }
}

// The expected texts contain single escaped bytes. A label returned in a multi-byte encoding would
// differ in length and bytes and fail.
TEST(Labels, UmlautsAreWindows1252Bytes) {
    EXPECT_EQ(GetLabel("EffectiveFrom", "German"), "G\xFCltig ab");
    EXPECT_EQ(GetLabel("SelectDate", "German"), "Datum w\xE4hlen");
    EXPECT_EQ(GetLabel("EffectiveFrom", "English"), "Effective as from");
}

TEST(Labels, EveryKeyHasBothLabels) {
    // The keys the export, the dialogs and the project decoder ask for.
    const std::vector<std::string> keys = {
        "Contracts",
        "Startdate",
        "WWT",
        "LunchBreak",
        "VacationDays",
        "NStartTime",
        "NEndTime",
        "WorkingDays",
        "TSunday",
        "TMonday",
        "TTuesday",
        "TWednesday",
        "TThursday",
        "TFriday",
        "TSaturday",
        "OvertimeAfter",
        "SuppressWarnings",
        "UnitSize",
        "ShortName",
        "LongName",
        "Description",
        "StatisticRequest",
        "PlannedTime",
        "Currency",
        "ProjectEnd",
        "FixStartCosts",
        "FixCostsWDay",
        "FixCostsDay",
        "FixCostsRecord",
        "VarCostsUnit",
        "CalcSeperately",
        "Unitsize",
        "Date",
        "StartTime",
        "EndTime",
        "Billable",
        "RecordType",
        "LengthLunchBreak",
        "Projects",
        "Note",
        "ContractNumber",
        "EffectiveFrom",
        "Min",
        "Hour",
        "Hours",
        "LastProjectWork",
        "CurrentDate",
        "SelectDate",
    };
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        std::string english = GetLabel(key, "English");
        std::string german = GetLabel(key, "German");
        EXPECT_FALSE(english.empty());
        EXPECT_FALSE(german.empty());
        // Only the two umlaut labels leave plain ASCII.
        bool ascii = true;
        // Joining both labels lets one loop check every byte. The cast to unsigned char stops
        // bytes of 0x80 and above from comparing as negative where char is signed.
        for (char c : english + german)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        // True exactly for keys other than the two listed. A new non-ASCII label fails, and so
        // does an all-ASCII label for either of those two.
        EXPECT_EQ(ascii, key != "EffectiveFrom" && key != "SelectDate");
    }
}
