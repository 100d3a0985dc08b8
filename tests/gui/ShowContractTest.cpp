// The contract details dialog: the fill from the shared contract decoder, the cut-off controls and
// their change handler, and that nothing typed survives the next activation.
#include "ShowContract.h"
#include "DialogTestSupport.h"
#include "RecordBytes.h"
#include "pdb/RecordText.h"
#include "records/ContractRecordClass.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::ContractSettingsFields;
using testsupport::ContractTimesFields;

// Members are built in declaration order, so contract exists before dialog is given it, and
// scripted is in place before anything can raise a message; they are destroyed in reverse order,
// the dialog first.
class ShowContractTest : public testing::Test {
protected:
    // What the main window does on a double click on a contract line, then the dialog comes up.
    void ShowContract(const ContractSettingsFields& settings, const ContractTimesFields& times,
                      int number = 1) {
        // Number and both records are set before the switch, because the dialog fills itself from
        // contract when it is activated, as the later tests show for typed text.
        contract.SetContractNumber(number);
        contract.SetSettingsRecord(TRecordText(testsupport::ContractSettingsBytes(settings)));
        contract.SetTimesRecord(TRecordText(testsupport::ContractTimesBytes(times)));
        guitest::SwitchTo(dialog, elsewhere);
    }

    // The value edit, its label and the hours label must appear and disappear together; a mismatch
    // is recorded as a failure, while the edit's state is returned for the caller's own check.
    bool TimeCutOffValueShown() const {
        const bool shown = dialog.TimeForCutOffValueEdit->isVisible();
        EXPECT_EQ(dialog.TimeForCutoffAtLabel->isVisible(), shown);
        EXPECT_EQ(dialog.HoursLabel->isVisible(), shown);
        return shown;
    }

    // Same rule for the vacation cut-off, whose unit label is DaysLabel.
    bool HolidayCutOffValueShown() const {
        const bool shown = dialog.HolidayForCutOffValueEdit->isVisible();
        EXPECT_EQ(dialog.HolidayForCutoffAtLabel->isVisible(), shown);
        EXPECT_EQ(dialog.DaysLabel->isVisible(), shown);
        return shown;
    }

    guitest::TScripted scripted;
    TContractRecordClass contract;
    guitest::TElsewhere elsewhere;
    TShowContract dialog{contract, "German"};
};

TEST_F(ShowContractTest, ShowsEveryFieldOfTheContract) {
    ContractSettingsFields settings;
    settings.effectiveDay = 5;
    settings.effectiveMonth = 3;
    settings.effectiveYear = 2001;
    settings.lunchBreak = "00:45";
    settings.normalStartTime = "07:30";
    settings.normalEndTime = "16:00";
    settings.vacationDays = "28,5";
    settings.flags = 1 | 2 | 4;
    // 0x3E sets bits 1 to 5, and the loop below treats bit d as day d, so days 1 to 5 are working
    // days and days 0 and 6 are not.
    settings.workingDays = 0x3E; // Monday to Friday
    ContractTimesFields times;
    // Minutes per day are shown as hours and minutes: 480 gives 08:00, 450 gives 07:30 and 300
    // gives 05:00; the 120 of day 0 stays hidden because that day is not a working day.
    times.dayMinutes = {120, 480, 480, 450, 480, 300, 0};
    // -90 minutes show below as "-01:30", with the sign in front of the hours.
    times.startOvertimeMinutes = -90;
    times.startVacationWhole = 2001;
    times.startVacationTenths = 2;
    times.startVacationHundredths = 5;
    // 75 minutes show as "01:15" in OTCountsFromEdit.
    times.overtimeAfterMinutes = 75;
    times.unitSize = 15;
    ShowContract(settings, times, 2);

    EXPECT_EQ(dialog.ContractNumberPanel->Caption(), "Vertrag Nummer: 2");
    EXPECT_EQ(dialog.ContractDatePanel->Caption(), "Gültig ab: 05.03.2001");
    const std::vector<const char*> dayTexts = {"00:00", "08:00", "08:00", "07:30",
                                               "08:00", "05:00", "00:00"};
    for (int d = 0; d < 7; ++d) {
        SCOPED_TRACE(d);
        const bool working = d >= 1 && d <= 5;
        EXPECT_EQ(dialog.DayCheckBoxes[d]->Checked(), working);
        // A day that is not a working day is read-only, so no time can be typed for it.
        EXPECT_EQ(dialog.DayEdits[d]->isReadOnly(), !working);
        // Sunday's stored 2 hours do not show: it is no working day.
        EXPECT_EQ(dialog.DayEdits[d]->Text(), dayTexts[d]);
    }
    EXPECT_EQ(dialog.LunchBreakEdit->Text(), "00:45");
    EXPECT_EQ(dialog.VacationDaysEdit->Text(), "28,5");
    EXPECT_EQ(dialog.OTCountsFromEdit->Text(), "01:15");
    EXPECT_TRUE(dialog.StartOvertimeCheckBox->Checked());
    EXPECT_EQ(dialog.StartOvertimeEdit->Text(), "-01:30");
    EXPECT_TRUE(dialog.StartVacationDaysCheckBox->Checked());
    EXPECT_EQ(dialog.StartVacationDaysEdit->Text(), "-1.25");
    EXPECT_EQ(dialog.StartTimeEdit->Text(), "07:30");
    EXPECT_EQ(dialog.EndTimeEdit->Text(), "16:00");
    EXPECT_EQ(dialog.UnitsizeEdit->Text(), "15");
    EXPECT_TRUE(dialog.SuppressWarningCheckBox->Checked());
    EXPECT_TRUE(scripted.messages.Log().empty());
}

// With flags 0, the three checkboxes that 1 | 2 | 4 turned on above stay unchecked, and the start
// values stored in times (120 minutes, 3) are not shown: the edits keep 00:00 and 0.00.
TEST_F(ShowContractTest, WithoutStartValuesOrWorkingDaysTheDefaultsShow) {
    ContractSettingsFields settings;
    settings.flags = 0;
    settings.workingDays = 0;
    ContractTimesFields times;
    times.startOvertimeMinutes = 120;
    times.startVacationWhole = 3;
    ShowContract(settings, times);
    for (int d = 0; d < 7; ++d) {
        EXPECT_FALSE(dialog.DayCheckBoxes[d]->Checked());
        EXPECT_TRUE(dialog.DayEdits[d]->isReadOnly());
        EXPECT_EQ(dialog.DayEdits[d]->Text(), "00:00");
    }
    EXPECT_FALSE(dialog.StartOvertimeCheckBox->Checked());
    EXPECT_EQ(dialog.StartOvertimeEdit->Text(), "00:00");
    EXPECT_FALSE(dialog.StartVacationDaysCheckBox->Checked());
    EXPECT_EQ(dialog.StartVacationDaysEdit->Text(), "0.00");
    EXPECT_FALSE(dialog.SuppressWarningCheckBox->Checked());
}

// Here the month comes first: day 5 and month 3 give 03/05/2001, where German gives 05.03.2001;
// the language belongs to each dialog, so one contract serves both.
TEST_F(ShowContractTest, EnglishLabelsAndDate) {
    TShowContract english(contract, "English");
    ContractSettingsFields settings;
    settings.effectiveDay = 5;
    settings.effectiveMonth = 3;
    contract.SetContractNumber(12);
    contract.SetSettingsRecord(TRecordText(testsupport::ContractSettingsBytes(settings)));
    contract.SetTimesRecord(TRecordText(testsupport::ContractTimesBytes()));
    guitest::SwitchTo(english, elsewhere);
    EXPECT_EQ(english.ContractNumberPanel->Caption(), "Contract Number: 12");
    EXPECT_EQ(english.ContractDatePanel->Caption(), "Effective as from: 03/05/2001");
}

TEST_F(ShowContractTest, OvertimeCutOffTypeSelectsItsItemAndShowsTheValueUnlessNever) {
    struct TCase {
        std::uint8_t type;
        int item;
        const char* text;
        bool valueShown;
    };
    // The type selects the combo item with the same index; 7 has no item, so the box stays empty
    // with index -1, and only type 0 ("nie") hides the value controls.
    const std::vector<TCase> cases = {
        {3, 3, "Monatsanfang", true}, {0, 0, "nie", false}, {1, 1, "Montagsende", true},
        {4, 4, "Jahresanfang", true}, {7, -1, "", true}, // a type the list does not know: no item,
                                                         // value shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ContractSettingsFields settings;
        settings.timeCutOffType = c.type;
        settings.timeCutOffMinutes = 90;
        ShowContract(settings, {});
        EXPECT_EQ(dialog.TimeCutOffTypeComboBox->ItemIndex(), c.item);
        EXPECT_EQ(dialog.TimeCutOffTypeComboBox->Text(), c.text);
        EXPECT_EQ(TimeCutOffValueShown(), c.valueShown);
        if (c.valueShown) {
            // 90 minutes are shown with three hour digits, 001:30.
            EXPECT_EQ(dialog.TimeForCutOffValueEdit->Text(), "001:30");
        }
    }
}

TEST_F(ShowContractTest, VacationCutOffShowsItsDateAsTextOrNever) {
    ContractSettingsFields settings;
    settings.holidayCutOffNumber = 1030;
    settings.holidayCutOffFirst = 31;
    settings.holidayCutOffSecond = 3;
    ShowContract(settings, {});
    // Day and month are shown as the text "31/03", which no item holds, so the index stays -1
    // while the value controls stay visible.
    EXPECT_EQ(dialog.HolidayCutOffTypeComboBox->Text(), "31/03");
    EXPECT_EQ(dialog.HolidayCutOffTypeComboBox->ItemIndex(), -1);
    EXPECT_EQ(dialog.HolidayForCutOffValueEdit->Text(), "30");
    EXPECT_TRUE(HolidayCutOffValueShown());

    // The default fields hold no vacation cut-off, which selects item 0 "nie" and hides its value.
    ShowContract({}, {});
    EXPECT_EQ(dialog.HolidayCutOffTypeComboBox->ItemIndex(), 0);
    EXPECT_EQ(dialog.HolidayCutOffTypeComboBox->Text(), "nie");
    EXPECT_FALSE(HolidayCutOffValueShown());
}

TEST_F(ShowContractTest, EitherComboBoxChangeLooksAtTheOvertimeCutOffOnly) {
    ContractSettingsFields settings;
    settings.timeCutOffType = 2;
    settings.timeCutOffMinutes = 600;
    ShowContract(settings, {});
    // 600 minutes show as "010:00" before any change is made.
    EXPECT_EQ(dialog.TimeForCutOffValueEdit->Text(), "010:00");

    // Changing the vacation cut-off empties the overtime value and leaves its own controls.
    guitest::PickFromList(dialog.HolidayCutOffTypeComboBox, 0);
    // The shared handler reads only the overtime box: a pick in the vacation box empties the
    // overtime value although type 2 still shows it, and leaves the vacation controls hidden even
    // after "nie".
    EXPECT_EQ(dialog.TimeForCutOffValueEdit->Text(), "");
    EXPECT_TRUE(TimeCutOffValueShown());
    EXPECT_FALSE(HolidayCutOffValueShown());

    guitest::PickFromList(dialog.TimeCutOffTypeComboBox, 0);
    EXPECT_FALSE(TimeCutOffValueShown());
    guitest::PickFromList(dialog.TimeCutOffTypeComboBox, 3);
    EXPECT_TRUE(TimeCutOffValueShown());
    // Showing the value again does not bring back the earlier 10 hours, because the handler
    // cleared the edit.
    EXPECT_EQ(dialog.TimeForCutOffValueEdit->Text(), "");
    // Typing a text of no item selects nothing, which counts as a cut-off too.
    guitest::PickFromList(dialog.TimeCutOffTypeComboBox, 0);
    // Text that matches no item leaves index -1, which the handler treats like any type other than
    // 0.
    guitest::Type(dialog.TimeCutOffTypeComboBox, "x");
    EXPECT_TRUE(TimeCutOffValueShown());
}

TEST_F(ShowContractTest, SwitchingBackDiscardsWhatWasTyped) {
    ContractSettingsFields settings;
    settings.timeCutOffType = 0;
    ShowContract(settings, {});
    // Typed text is added to what is shown, so the lunch break no longer reads 00:30.
    guitest::Type(dialog.LunchBreakEdit, "1");
    guitest::Type(dialog.DayEdits[1], "9");
    guitest::Click(dialog.DayCheckBoxes[0]);
    guitest::PickFromList(dialog.TimeCutOffTypeComboBox, 1);
    EXPECT_NE(dialog.LunchBreakEdit->Text(), "00:30");
    EXPECT_TRUE(dialog.DayCheckBoxes[0]->Checked());

    // Activation refills every control from contract, so the stored 00:30 and 08:00, the unchecked
    // day 0 and type 0 all come back.
    guitest::SwitchTo(dialog, elsewhere);
    EXPECT_EQ(dialog.LunchBreakEdit->Text(), "00:30");
    EXPECT_EQ(dialog.DayEdits[1]->Text(), "08:00");
    EXPECT_FALSE(dialog.DayCheckBoxes[0]->Checked());
    EXPECT_EQ(dialog.TimeCutOffTypeComboBox->ItemIndex(), 0);
    EXPECT_FALSE(TimeCutOffValueShown());
}

TEST_F(ShowContractTest, CloseOnlyHides) {
    ShowContract({}, {});
    // OK closes by hiding; the dialog object stays for the next activation.
    guitest::Click(dialog.OK);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ShowContractTest, MissingRecordsShowAnEmptyContract) {
    // Past the end of the main image both records read as all NULs.
    contract.SetContractNumber(3);
    contract.SetSettingsRecord(TRecordText());
    contract.SetTimesRecord(TRecordText());
    guitest::SwitchTo(dialog, elsewhere);
    EXPECT_EQ(dialog.ContractNumberPanel->Caption(), "Vertrag Nummer: 3");
    // An all-zero date prints as 00.00.0, with no padding for the year.
    EXPECT_EQ(dialog.ContractDatePanel->Caption(), "Gültig ab: 00.00.0");
    // Text fields read from NULs come out empty, while numbers print as 0 and day times as 00:00;
    // both cut-off types 0 select "nie".
    EXPECT_EQ(dialog.LunchBreakEdit->Text(), "");
    EXPECT_EQ(dialog.StartTimeEdit->Text(), "");
    EXPECT_EQ(dialog.VacationDaysEdit->Text(), "");
    EXPECT_EQ(dialog.UnitsizeEdit->Text(), "0");
    EXPECT_EQ(dialog.DayEdits[1]->Text(), "00:00");
    EXPECT_EQ(dialog.TimeCutOffTypeComboBox->ItemIndex(), 0);
    EXPECT_EQ(dialog.HolidayCutOffTypeComboBox->Text(), "nie");
    EXPECT_TRUE(scripted.messages.Log().empty());
}

} // namespace
