// The entry details dialog: which record a list line shows, the fill of every control, and what
// it shows when the file has gone.
#include "ShowRecord.h"
#include "DialogTestSupport.h"
#include "PdbBuilder.h"
#include "RecordBytes.h"
#include "pdb/PDBClass.h"
#include "records/WorkRecordClass.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using testsupport::WorkEntryBytes;
using testsupport::WorkEntryFields;

// The fixture writes a database into a temporary directory and opens it. Each test then shows list
// lines through one `dialog`, which learns the line from the lambda given at its construction.
class ShowRecordTest : public testing::Test {
protected:
    // A main database of one contract (two leading records) followed by the entries.
    void WriteSource(const std::vector<WorkEntryFields>& entries) {
        testsupport::PdbBuilder builder;
        builder.Add(testsupport::ContractSettingsBytes()).Add(testsupport::ContractTimesBytes());
        for (const auto& entry : entries)
            builder.Add(WorkEntryBytes(entry));
        // `WriteTo` writes to the same path each time, which lets a test rewrite the file after it
        // has been opened.
        builder.WriteTo(file);
    }

    void Open(const std::vector<WorkEntryFields>& entries) {
        WriteSource(entries);
        // An `ASSERT` in this void helper returns only from `Open`. A failure marks the test as
        // failed, but the test body goes on running.
        ASSERT_EQ(database.Open(file), TOpenResult::Opened);
        ASSERT_EQ(database.GetLeadingRecordCount(), 2);
    }

    // A double click on the line of the entry list.
    void ShowLine(int entryLine) {
        // The dialog reads `line` through its lambda only when it is switched to, so `line` must
        // be set before `SwitchTo`.
        line = entryLine;
        guitest::SwitchTo(dialog, elsewhere);
    }

    guitest::TScripted scripted;
    testsupport::TempDir dir;
    std::string file = dir.File("KovarinDB.pdb");
    TPDBClass database;
    TWorkRecordClass workRecord;
    int line = 0;
    guitest::TElsewhere elsewhere;
    // Members are built in declaration order, so `database`, `workRecord` and `line` already exist
    // when the dialog takes them. The language "German" fixes the date format for this dialog's
    // whole life.
    TShowRecord dialog{database, workRecord, "German", [this] { return line; }};
};

TEST_F(ShowRecordTest, ALineShowsTheRecordAfterTheLeadingRecordsWithEveryField) {
    WorkEntryFields first;
    first.date = "03.12.2000";
    first.startTime = "07:45";
    first.endTime = "16:15";
    // The flag digit's value 1 means a lunch break and its value 2 means not billable. So '1'
    // checks both boxes, '3' gives lunch but not billable, and '2' gives neither.
    first.flag = '1';
    // The lunch break counts five-minute units. "09" is 9 × 5 = 45 minutes, shown as "0:45".
    first.lunchBreak = "09";
    // The record holds single bytes that the dialog shows as UTF-8. 0xFC appears as "ü", and 0x80
    // in the note appears as "€", as in Windows-1252.
    first.project = "B\xFCro M\xFCller";
    first.note = "Kunde, Termin \x80";
    WorkEntryFields second;
    second.date = "04.12.2000";
    Open({first, second});

    ShowLine(0);
    EXPECT_EQ(dialog.RecordNumber, 3);
    EXPECT_EQ(dialog.ShowDatePanel->Caption(), "03.12.2000");
    EXPECT_EQ(dialog.StartTime->Text(), "07:45");
    EXPECT_EQ(dialog.EndTime->Text(), "16:15");
    EXPECT_TRUE(dialog.Lunchbreak->Checked());
    EXPECT_EQ(dialog.LunchLength->Text(), "0:45");
    EXPECT_TRUE(dialog.Billable->Checked());
    EXPECT_EQ(dialog.Project->Text(), "Büro Müller");
    EXPECT_EQ(dialog.Note->Lines(), std::vector<std::string>{"Kunde, Termin €"});

    ShowLine(1);
    EXPECT_EQ(dialog.RecordNumber, 4);
    EXPECT_EQ(dialog.ShowDatePanel->Caption(), "04.12.2000");
    // Filling the dialog raises no message box.
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(ShowRecordTest, TheDateFollowsTheLanguage) {
    WorkEntryFields entry;
    entry.date = "24.12.2000";
    Open({entry});
    for (const auto& [language, date] :
         {std::pair{"German", "24.12.2000"}, std::pair{"English", "12/24/2000"},
          std::pair{"French", "Error"}}) {
        // Each language needs its own dialog because the language is fixed at construction. Any
        // language other than German or English shows "Error" as the date.
        TShowRecord shown(database, workRecord, language, [] { return 0; });
        guitest::SwitchTo(shown, elsewhere);
        EXPECT_EQ(shown.ShowDatePanel->Caption(), date) << language;
    }
}

TEST_F(ShowRecordTest, LunchBreakLengthAndItsLabelShowOnlyWithALunchBreak) {
    struct TCase {
        char flag;
        const char* recordType;
        const char* lunchBreak;
        bool lunch;
        const char* length; // what the shown length field holds
        bool billable;
        const char* startTime;
    };
    // The cases run in order on one reused dialog. So each row also checks that nothing of the row
    // before it stays. "12" units is 60 minutes, shown as "1:0" with unpadded minutes. "00" shows
    // "Prefs". Record type "02" hides the lunch break despite flag '1', and its times show
    // "--:--".
    const std::vector<TCase> cases = {
        {'0', "00", "06", false, "", true, "08:00"},      // no lunch break
        {'3', "00", "12", true, "1:0", false, "08:00"},   // shown again, not billable
        {'2', "00", "06", false, "", false, "08:00"},     // hidden, and nothing of the last
        {'1', "00", "00", true, "Prefs", true, "08:00"},  // the handheld's preference
        {'1', "02", "06", false, "", true, "--:--"},      // a vacation day has no lunch break
    };
    std::vector<WorkEntryFields> entries;
    for (const auto& c : cases) {
        WorkEntryFields entry;
        entry.flag = c.flag;
        entry.recordType = c.recordType;
        entry.lunchBreak = c.lunchBreak;
        entries.push_back(entry);
    }
    Open(entries);

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        ShowLine(static_cast<int>(i));
        EXPECT_EQ(dialog.Lunchbreak->Checked(), cases[i].lunch);
        EXPECT_EQ(dialog.LunchLength->isVisible(), cases[i].lunch);
        EXPECT_EQ(dialog.LunchLengthLabel->isVisible(), cases[i].lunch);
        EXPECT_EQ(dialog.LunchLength->Text(), cases[i].length);
        EXPECT_EQ(dialog.Billable->Checked(), cases[i].billable);
        EXPECT_EQ(dialog.StartTime->Text(), cases[i].startTime);
        // Entries built without a time show 08:00 to 16:30, except the vacation day.
        EXPECT_EQ(dialog.EndTime->Text(),
                  cases[i].recordType == std::string("02") ? "--:--" : "16:30");
    }
}

TEST_F(ShowRecordTest, TheNoteIsReplacedNotAppended) {
    WorkEntryFields first;
    first.note = "erste Notiz";
    WorkEntryFields second;
    second.note = "zweite Notiz";
    WorkEntryFields third; // no note
    Open({first, second, third});

    // Showing two notes in a row proves that the control is cleared first. The third entry, with
    // no note, must leave the note empty.
    ShowLine(0);
    ShowLine(1);
    EXPECT_EQ(dialog.Note->Text(), "zweite Notiz");
    ShowLine(2);
    EXPECT_EQ(dialog.Note->Text(), "");
}

TEST_F(ShowRecordTest, AFillEndedByAnErrorShowsNothingOfTheEntryBefore) {
    WorkEntryFields full;
    full.date = "03.12.2000";
    full.flag = '1';
    full.lunchBreak = "09";
    full.project = "Office";
    full.note = "erste Notiz";
    // Converting the flag byte fails with the message checked below, and the fill stops there.
    WorkEntryFields broken; // a flag byte that is no digit fails the billable check
    broken.date = "04.12.2000";
    broken.startTime = "09:15";
    broken.endTime = "12:00";
    broken.flag = 'x';
    broken.project = "Garten";
    broken.note = "zweite Notiz";
    Open({full, broken});
    ShowLine(0);
    // This checks that the first entry made the length visible. Otherwise the hidden length
    // expected after the error could merely be the default.
    ASSERT_TRUE(dialog.LunchLength->isVisible());

    ShowLine(1);
    EXPECT_EQ(scripted.messages.Errors(),
              std::vector<std::string>{"'x' is not a valid integer value"});
    // Filled before the error.
    EXPECT_EQ(dialog.ShowDatePanel->Caption(), "04.12.2000");
    EXPECT_EQ(dialog.StartTime->Text(), "09:15");
    EXPECT_EQ(dialog.EndTime->Text(), "12:00");
    // From the error on: empty, not the entry shown before.
    EXPECT_FALSE(dialog.Billable->Checked());
    EXPECT_FALSE(dialog.Lunchbreak->Checked());
    EXPECT_FALSE(dialog.LunchLength->isVisible());
    EXPECT_FALSE(dialog.LunchLengthLabel->isVisible());
    EXPECT_EQ(dialog.LunchLength->Text(), "");
    EXPECT_EQ(dialog.Project->Text(), "");
    EXPECT_EQ(dialog.Note->Text(), "");
}

TEST_F(ShowRecordTest, SwitchingBackReadsTheRecordFromTheFileAgain) {
    WorkEntryFields entry;
    entry.project = "Office";
    WorkEntryFields other;
    other.project = "Garten";
    Open({entry, other});
    ShowLine(0);
    EXPECT_EQ(dialog.Project->Text(), "Office");

    // Same lengths, so the record list stays valid; only a fresh read can see the new name.
    entry.project = "Kanzlei";
    // The file is rewritten while the database stays open. Switching back with `line` still 0 must
    // show the new name, so the dialog rereads the file on every show.
    WriteSource({entry, other});
    guitest::SwitchTo(dialog, elsewhere);
    EXPECT_EQ(dialog.RecordNumber, 3);
    EXPECT_EQ(dialog.Project->Text(), "Kanzlei");

    ShowLine(1);
    EXPECT_EQ(dialog.Project->Text(), "Garten");
}

TEST_F(ShowRecordTest, NothingCanBeTypedOrTicked) {
    Open({WorkEntryFields{}});
    ShowLine(0);
    for (forms::TEdit* edit :
         {dialog.StartTime, dialog.EndTime, dialog.LunchLength, dialog.Project}) {
        // Typing goes to read-only edits, so the default texts "08:00" and "Office" stay.
        guitest::Type(edit, "99");
        EXPECT_TRUE(edit->isReadOnly());
    }
    EXPECT_EQ(dialog.StartTime->Text(), "08:00");
    EXPECT_EQ(dialog.Project->Text(), "Office");
    EXPECT_TRUE(dialog.Note->isReadOnly());
    // The check boxes are disabled, so clicks leave them ticked.
    guitest::Click(dialog.Lunchbreak);
    guitest::Click(dialog.Billable);
    EXPECT_TRUE(dialog.Lunchbreak->Checked());
    EXPECT_TRUE(dialog.Billable->Checked());
    EXPECT_FALSE(dialog.Lunchbreak->isEnabled());
    EXPECT_FALSE(dialog.Billable->isEnabled());
}

TEST_F(ShowRecordTest, CloseHidesAndTheNextDoubleClickShowsItAgain) {
    Open({WorkEntryFields{}, WorkEntryFields{}});
    ShowLine(0);
    // `OK` only hides the dialog. The next `ShowLine` brings it back with the new record.
    guitest::Click(dialog.OK);
    EXPECT_FALSE(dialog.isVisible());
    ShowLine(1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.RecordNumber, 4);
}

TEST_F(ShowRecordTest, AVanishedFileShowsAnEmptyRecord) {
    WorkEntryFields entry;
    entry.flag = '3';
    entry.note = "Notiz";
    Open({entry});
    ShowLine(0);
    EXPECT_TRUE(dialog.Lunchbreak->Checked());

    std::filesystem::remove(file);
    // With the file gone the dialog keeps `RecordNumber` 3 but shows empty fields. Only Billable
    // stays checked, and no message appears.
    guitest::SwitchTo(dialog, elsewhere);
    EXPECT_EQ(dialog.RecordNumber, 3);
    EXPECT_EQ(dialog.ShowDatePanel->Caption(), "");
    EXPECT_EQ(dialog.StartTime->Text(), "");
    EXPECT_EQ(dialog.EndTime->Text(), "");
    EXPECT_FALSE(dialog.Lunchbreak->Checked());
    EXPECT_FALSE(dialog.LunchLength->isVisible());
    EXPECT_TRUE(dialog.Billable->Checked());
    EXPECT_EQ(dialog.Project->Text(), "");
    EXPECT_EQ(dialog.Note->Text(), "");
    EXPECT_TRUE(scripted.messages.Log().empty());
}

} // namespace
