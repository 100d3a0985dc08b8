// The project details dialog: the fill from the shared project decoder, the title that follows the
// long name, the input limits, a unit size that is no number, and buttons that store nothing.
#include "ShowProject.h"
#include "DialogTestSupport.h"
#include "RecordBytes.h"
#include "pdb/RecordText.h"
#include "records/ProjectRecordClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ProjectBytes;
using testsupport::ProjectFields;

// Members are built in declaration order, so project exists before dialog is given it, and
// scripted is in place before the first fill can report an error.
class ShowProjectTest : public testing::Test {
protected:
    // What the main window does on a double click on a project line, then the dialog comes up.
    void ShowProject(const ProjectFields& fields) {
        // Encodes the fields as record bytes and goes through the overload below, so both paths
        // fill the dialog the same way.
        ShowProject(TRecordText(ProjectBytes(fields)));
    }
    void ShowProject(const TRecordText& text) {
        // The record is replaced before activation, because the dialog reads project when it comes
        // up.
        project.SetRecord(text);
        guitest::SwitchTo(dialog, elsewhere);
    }

    // Names carry \xFC as a single Latin-1 byte, which the dialog shows as ü; amounts keep their
    // decimal commas, which the dialog shows unchanged.
    static ProjectFields Renovation() {
        ProjectFields fields;
        fields.shortName = "B\xFCro";
        fields.longName = "Umbau B\xFCro, 2. Stock";
        fields.description = "Planung, Bau, Abnahme";
        fields.statisticRequest = '1';
        fields.fixStartCosts = "100";
        fields.fixCostsPerDay = "2,50";
        fields.fixCostsPerWorkedDay = "0";
        fields.fixCostsPerRecord = "1,5";
        fields.costsPerUnit = "12,50";
        fields.calcSeparately = '1';
        // Unit size "8" is shown as "15 Min" and project end "4" as "letzte Projektarbeit".
        fields.unitSize = "8";
        fields.currency = "EUR";
        fields.projectEnd = "4";
        fields.plannedTime = "100:00";
        return fields;
    }

    guitest::TScripted scripted;
    TProjectRecordClass project{"German"};
    guitest::TElsewhere elsewhere;
    TShowProject dialog{project};
};

TEST_F(ShowProjectTest, ShowsEveryFieldWithCommasAsStored) {
    ShowProject(Renovation());
    // The title panel shows the long name as well as LongName does.
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Umbau Büro, 2. Stock");
    EXPECT_EQ(dialog.FixInitialCostsEdit->Text(), "100");
    EXPECT_EQ(dialog.FixCostsPerDayEdit->Text(), "2,50");
    EXPECT_EQ(dialog.FixCostsPerWorkedDayEdit->Text(), "0");
    EXPECT_EQ(dialog.FixCostsPerRecordEdit->Text(), "1,5");
    EXPECT_EQ(dialog.CostsPerUnitEdit->Text(), "12,50");
    EXPECT_EQ(dialog.UnitsizeComboBox->Text(), "15 Min");
    EXPECT_TRUE(dialog.CalcSeparatlyCheckBox->Checked());
    EXPECT_TRUE(dialog.StatReq->Checked());
    EXPECT_EQ(dialog.ShortName->Text(), "Büro");
    EXPECT_EQ(dialog.DescriptionMemo->Lines(), std::vector<std::string>{"Planung, Bau, Abnahme"});
    EXPECT_EQ(dialog.LongName->Text(), "Umbau Büro, 2. Stock");
    EXPECT_EQ(dialog.Currency->Text(), "EUR");
    EXPECT_EQ(dialog.ProjectEnd->Text(), "letzte Projektarbeit");
    EXPECT_EQ(dialog.PlannedTime->Text(), "100:00");
    EXPECT_TRUE(scripted.messages.Log().empty());

    // The next project replaces everything, the description included.
    ShowProject(ProjectFields{});
    // The default fields describe another project; its description replaces the old one instead of
    // adding to it, and the unchecked box shows that no earlier state is kept.
    EXPECT_EQ(dialog.DescriptionMemo->Text(), "Daily work at the office");
    EXPECT_FALSE(dialog.CalcSeparatlyCheckBox->Checked());
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Office work");
}

TEST_F(ShowProjectTest, UnitSizeAndProjectEndFollowTheLanguageEvenWhenNoItemMatches) {
    TProjectRecordClass englishProject{"English"};
    TShowProject english{englishProject};
    struct TCase {
        const char* unitSize;
        const char* projectEnd;
        const char* germanUnit;
        const char* germanEnd;
        const char* englishUnit;
        const char* englishEnd;
    };
    // Each stored code is shown in the dialog's language: unit "6" gives 10 minutes, "11" one
    // hour, "0" one minute; project end "4" and an empty end both give the last project work, "5"
    // the current date, and any other text, such as a date, is shown as it is.
    const std::vector<TCase> cases = {
        {"6", "4", "10 Min", "letzte Projektarbeit", "10 min", "last projectwork"},
        {"11", "5", "1 Stunde", "aktuelles Datum", "1 hour", "current date"},
        {"0", "", "1 Min", "letzte Projektarbeit", "1 min", "last projectwork"},
        {"8", "31.12.2002", "15 Min", "31.12.2002", "15 min", "31.12.2002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unitSize);
        ProjectFields fields;
        fields.unitSize = c.unitSize;
        fields.projectEnd = c.projectEnd;
        ShowProject(fields);
        EXPECT_EQ(dialog.UnitsizeComboBox->Text(), c.germanUnit);
        EXPECT_EQ(dialog.ProjectEnd->Text(), c.germanEnd);

        // The same bytes go to an English project object and its own dialog.
        englishProject.SetRecord(TRecordText(ProjectBytes(fields)));
        guitest::SwitchTo(english, elsewhere);
        EXPECT_EQ(english.UnitsizeComboBox->Text(), c.englishUnit);
        EXPECT_EQ(english.ProjectEnd->Text(), c.englishEnd);
        // The English texts are no items of the German lists; the boxes show them all the same.
        EXPECT_EQ(english.UnitsizeComboBox->ItemIndex(), -1);
        // The list keeps all twelve of its items while the text shown is English.
        EXPECT_EQ(english.UnitsizeComboBox->Items().size(), 12u);
    }
}

TEST_F(ShowProjectTest, AnEmptyLongNameLeavesTheTitleEmpty) {
    // The first show fills the title, so the check proves that an empty long name clears it
    // instead of leaving the old name.
    ShowProject(Renovation());
    ProjectFields fields = Renovation();
    fields.longName = "";
    ShowProject(fields);
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "");
    EXPECT_EQ(dialog.LongName->Text(), "");
}

TEST_F(ShowProjectTest, AUnitSizeThatIsNoNumberStopsTheFillAndIsReported) {
    // Renovation is shown first, so any field the broken fill never reaches would still show its
    // value unless the dialog is cleared before filling.
    ShowProject(Renovation());
    ProjectFields broken;
    broken.unitSize = "x";
    broken.longName = "Garten";
    broken.fixStartCosts = "7";
    broken.costsPerUnit = "3";
    // "x" cannot be read as a whole number; exactly one error is reported and the fill stops
    // there.
    ShowProject(broken);

    EXPECT_EQ(scripted.messages.Errors(),
              std::vector<std::string>{"'x' is not a valid integer value"});
    // Filled before the unit size.
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Garten");
    EXPECT_EQ(dialog.FixInitialCostsEdit->Text(), "7");
    EXPECT_EQ(dialog.CostsPerUnitEdit->Text(), "3");
    // From the unit size on: empty, nothing of the project shown before.
    EXPECT_EQ(dialog.UnitsizeComboBox->Text(), "");
    EXPECT_FALSE(dialog.CalcSeparatlyCheckBox->Checked());
    EXPECT_FALSE(dialog.StatReq->Checked());
    EXPECT_EQ(dialog.ShortName->Text(), "");
    EXPECT_EQ(dialog.DescriptionMemo->Text(), "");
    EXPECT_EQ(dialog.LongName->Text(), "");
    EXPECT_EQ(dialog.Currency->Text(), "");
    EXPECT_EQ(dialog.ProjectEnd->Text(), "");
    EXPECT_EQ(dialog.PlannedTime->Text(), "");
}

TEST_F(ShowProjectTest, TheTitleFollowsTypingAndNeitherButtonStoresAnything) {
    // Both buttons go through the same steps, each starting from a fresh show of Renovation.
    for (forms::TButton* button : {dialog.OK, dialog.CancelButton}) {
        SCOPED_TRACE(button->Caption());
        ShowProject(Renovation());
        // A click behind the text puts the caret at its end.
        guitest::Click(dialog.LongName, QPoint(dialog.LongName->width() - 3, 10));
        guitest::Type(dialog.LongName, " Nord");
        // The title follows the long name while it is being typed.
        EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Umbau Büro, 2. Stock Nord");
        guitest::Type(dialog.ShortName, "X");
        guitest::Click(button);
        EXPECT_FALSE(dialog.isVisible());
        // After either button, project still holds the stored long name in its Latin-1 bytes, so
        // neither button writes back to it.
        EXPECT_EQ(project.GetLongName(true), "Umbau B\xFC"
                                             "ro, 2. Stock");

        // The next activation shows the stored names again, not the typed ones.
        guitest::SwitchTo(dialog, elsewhere);
        EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Umbau Büro, 2. Stock");
        EXPECT_EQ(dialog.LongName->Text(), "Umbau Büro, 2. Stock");
        EXPECT_EQ(dialog.ShortName->Text(), "Büro");
    }
}

TEST_F(ShowProjectTest, TypingStopsAtTheRoomOfTheRecordField) {
    ShowProject(Renovation());
    // Each limit is the room of the record field behind its edit: 16 for the short name, 30 for
    // the long name, 4 for the currency, 7 for the planned time and 10 for each cost.
    const struct {
        forms::TEdit* edit;
        int limit;
    } cases[] = {
        {dialog.ShortName, 16},
        {dialog.LongName, 30},
        {dialog.Currency, 4},
        {dialog.PlannedTime, 7},
        {dialog.FixInitialCostsEdit, 10},
        {dialog.FixCostsPerDayEdit, 10},
        {dialog.FixCostsPerWorkedDayEdit, 10},
        {dialog.FixCostsPerRecordEdit, 10},
        {dialog.CostsPerUnitEdit, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        // The edit is cleared first, so the 40 typed sevens alone run up against the limit.
        c.edit->SetText("");
        guitest::Type(c.edit, QString(40, QLatin1Char('7')));
        EXPECT_EQ(c.edit->Text(), std::string(c.limit, '7'));
    }
}

TEST_F(ShowProjectTest, AMissingRecordShowsTheEmptyFieldsUpToTheUnitSize) {
    // A missing record has an empty unit size, which fails the number conversion as "''", and the
    // fields filled before it come out empty.
    ShowProject(TRecordText());
    EXPECT_EQ(scripted.messages.Errors(),
              std::vector<std::string>{"'' is not a valid integer value"});
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "");
    EXPECT_EQ(dialog.FixInitialCostsEdit->Text(), "");
    EXPECT_EQ(dialog.CostsPerUnitEdit->Text(), "");
}

} // namespace
