/*
 * Builds and fills the contract details dialog. The constructor places every control at fixed
 * coordinates and builds the seven weekday rows and the overtime cut-off list from the two tables
 * below. It then hooks FormActivate to the activation event. FormActivate copies each value of the
 * shared contract record into its control and shows or hides the cut-off value controls according
 * to the record's cut-off state. The combo box change handler only toggles the overtime cut-off
 * value controls, emptying the value edit when a cut-off is chosen.
 */
#include "ShowContract.h"

#include "DisplayText.h"
#include "Placing.h"
#include "forms/Fonts.h"
#include "forms/Mnemonics.h"
#include "records/ContractRecordClass.h"
#include "records/Labels.h"

#include <vector>

using placing::Place;
using placing::PlaceEdit;
using placing::PlaceLabel;

namespace {

// One row of the daily working times group: the object names of its check box and edit, and a
// caption that is only marked for translation here and translated through Tr when the row is
// placed.
struct TWeekday {
    const char* checkBox;
    const char* edit;
    const char* caption;
};

// Ordered Sunday to Saturday, so index d matches DayCheckBoxes[d] and DayEdits[d]. FormActivate
// asks the record for day d + 1, so the record's day 1 lands in the Sunday row.
constexpr std::array<TWeekday, 7> Weekdays = {{
    {"SundayCheckBox", "SundayEdit", QT_TRANSLATE_NOOP("TShowContract", "Sonntag")},
    {"MondayCheckBox", "MondayEdit", QT_TRANSLATE_NOOP("TShowContract", "Montag")},
    {"TuesdayCheckBox", "TuesdayEdit", QT_TRANSLATE_NOOP("TShowContract", "Dienstag")},
    {"WednesdayCheckBox", "WednesdayEdit", QT_TRANSLATE_NOOP("TShowContract", "Mittwoch")},
    {"ThursdayCheckBox", "ThursdayEdit", QT_TRANSLATE_NOOP("TShowContract", "Donnerstag")},
    {"FridayCheckBox", "FridayEdit", QT_TRANSLATE_NOOP("TShowContract", "Freitag")},
    {"SaturdayCheckBox", "SaturdayEdit", QT_TRANSLATE_NOOP("TShowContract", "Samstag")},
}};

// The overtime cut-off types in the order of their stored number; 0 is no cut-off.
constexpr std::array<const char*, 5> TimeCutOffTypes = {
    QT_TRANSLATE_NOOP("TShowContract", "nie"), QT_TRANSLATE_NOOP("TShowContract", "Montagsende"),
    QT_TRANSLATE_NOOP("TShowContract", "Jahresende"),
    QT_TRANSLATE_NOOP("TShowContract", "Monatsanfang"),
    QT_TRANSLATE_NOOP("TShowContract", "Jahresanfang")};

} // namespace

// Both the contract record and the language are used only when the dialog is activated. The record
// is held by reference, so it must outlive the dialog. language_ selects the record's own labels
// and date text, apart from the interface translation done by Tr.
TShowContract::TShowContract(TContractRecordClass& contractRecord, std::string language)
    : contractRecord_(contractRecord), language_(std::move(language)) {
    setObjectName(QStringLiteral("ShowContract"));
    SetCaption(Tr("Vertrag - Details"));
    SetClientSize(512, 391);
    SetPosition(377, 194);

    Bevel1 = Place<forms::TBevel>(this, "Bevel1", 8, 8, 497, 377);
    ContractNumberPanel = Place<forms::TPanel>(this, "ContractNumberPanel", 16, 16, 481, 33);
    ContractNumberPanel->setFont(forms::SansFont(19, true));
    ContractDatePanel = Place<forms::TPanel>(this, "ContractDatePanel", 96, 56, 329, 25);
    ContractDatePanel->setFont(forms::FixedFont(13));
    // OK is made both the default and the cancel button, so either key ends in OKClick, which only
    // hides the dialog.
    OK = Place<forms::TButton>(this, "OK", 397, 344, 99, 33, Tr("Schließen"));
    OK->OnClick = [this] { OKClick(); };
    SetDefaultButton(OK);
    SetCancelButton(OK);

    GroupBox2 =
        Place<forms::TGroupBox>(this, "GroupBox2", 16, 88, 169, 201, Tr("Tägliche Arbeitszeiten"));
    // Each weekday row sits 24 pixels below the one before, starting at 24: Sunday at 24, Monday
    // at 48, Saturday at 168. Its edit is placed 3 pixels higher than its check box.
    for (std::size_t d = 0; d < Weekdays.size(); ++d) {
        const int top = 24 + 24 * static_cast<int>(d);
        DayCheckBoxes[d] = Place<forms::TCheckBox>(GroupBox2, Weekdays[d].checkBox, 16, top, 97, 17,
                                                   Tr(Weekdays[d].caption));
        DayEdits[d] = PlaceEdit(GroupBox2, Weekdays[d].edit, 112, top - 3, 41, 21);
    }

    GroupBox1 =
        Place<forms::TGroupBox>(this, "GroupBox1", 16, 296, 169, 73, Tr("Normale Arbeitszeit"));
    Label4 = PlaceLabel(GroupBox1, "Label4", 43, 23, Tr("Startzeit:"));
    StartTimeEdit = PlaceEdit(GroupBox1, "StartTimeEdit", 112, 20, 41, 21);
    Label5 = PlaceLabel(GroupBox1, "Label5", 43, 47, Tr("Endzeit:"));
    EndTimeEdit = PlaceEdit(GroupBox1, "EndTimeEdit", 112, 44, 41, 21);

    GroupBox3 =
        Place<forms::TGroupBox>(this, "GroupBox3", 192, 88, 305, 145, Tr("Start- und Grenzwerte"));
    StartVacationDaysCheckBox = Place<forms::TCheckBox>(GroupBox3, "StartVacationDaysCheckBox", 104,
                                                        24, 145, 17, Tr("Urlaubstage zu Beginn:"));
    StartVacationDaysEdit = PlaceEdit(GroupBox3, "StartVacationDaysEdit", 248, 20, 49, 21);
    StartOvertimeCheckBox = Place<forms::TCheckBox>(GroupBox3, "StartOvertimeCheckBox", 104, 48,
                                                    137, 17, Tr("Überstunden zu Beginn:"));
    StartOvertimeEdit = PlaceEdit(GroupBox3, "StartOvertimeEdit", 248, 44, 49, 21);
    StartOvertimeLabel =
        PlaceLabel(GroupBox3, "StartOvertimeLabel", 123, 73, Tr("Überstunden zählen ab:"));
    OTCountsFromEdit = PlaceEdit(GroupBox3, "OTCountsFromEdit", 248, 68, 49, 21);
    TimeForCutoffLabel = PlaceLabel(GroupBox3, "TimeForCutoffLabel", 6, 95, Tr("Überstd. kappen:"));
    TimeCutOffTypeComboBox =
        Place<forms::TComboBox>(GroupBox3, "TimeCutOffTypeComboBox", 92, 92, 93, 21);
    // The items are added in TimeCutOffTypes order, so an item's index equals the stored cut-off
    // type number. FormActivate relies on this when it selects an item by that number.
    std::vector<std::string> cutOffTypes;
    for (const char* type : TimeCutOffTypes)
        cutOffTypes.push_back(Tr(type));
    TimeCutOffTypeComboBox->SetItems(cutOffTypes);
    TimeCutOffTypeComboBox->OnChange = [this] { TimeCutOffTypeComboBoxChange(); };
    TimeForCutoffAtLabel = PlaceLabel(GroupBox3, "TimeForCutoffAtLabel", 188, 95, Tr("nach"));
    TimeForCutOffValueEdit = PlaceEdit(GroupBox3, "TimeForCutOffValueEdit", 216, 92, 49, 21);
    HoursLabel = PlaceLabel(GroupBox3, "HoursLabel", 267, 96, Tr("Std"));
    HolidaysCutoffLabel =
        PlaceLabel(GroupBox3, "HolidaysCutoffLabel", 15, 119, Tr("Urlaub kappen:"));
    HolidayCutOffTypeComboBox =
        Place<forms::TComboBox>(GroupBox3, "HolidayCutOffTypeComboBox", 92, 116, 93, 21);
    // The holiday list holds the single item "nie". A stored cut-off date is shown as the box's
    // free text instead (see FormActivate).
    HolidayCutOffTypeComboBox->SetItems({Tr("nie")});
    // Shares the overtime handler. Changing the holiday box therefore empties the overtime value
    // edit whenever the overtime box's index is not 0, and it never toggles the holiday value
    // controls.
    HolidayCutOffTypeComboBox->OnChange = [this] { TimeCutOffTypeComboBoxChange(); };
    HolidayForCutoffAtLabel =
        PlaceLabel(GroupBox3, "HolidayForCutoffAtLabel", 188, 119, Tr("nach"));
    HolidayForCutOffValueEdit = PlaceEdit(GroupBox3, "HolidayForCutOffValueEdit", 216, 116, 49, 21);
    DaysLabel = PlaceLabel(GroupBox3, "DaysLabel", 267, 120, Tr("Tagen"));

    GroupBox4 = Place<forms::TGroupBox>(this, "GroupBox4", 192, 240, 305, 73,
                                        Tr("Allgemeine Einstellungen"));
    LunchbreakLabel = PlaceLabel(GroupBox4, "LunchbreakLabel", 17, 23, Tr("Mittagspause:"));
    LunchBreakEdit = PlaceEdit(GroupBox4, "LunchBreakEdit", 88, 20, 41, 21);
    Label2 = PlaceLabel(GroupBox4, "Label2", 188, 23, Tr("Urlaubstage:"));
    VacationDaysEdit = PlaceEdit(GroupBox4, "VacationDaysEdit", 256, 20, 41, 21);
    Label3 = PlaceLabel(GroupBox4, "Label3", 137, 47, Tr("Einheitengröße (in Min):"));
    UnitsizeEdit = PlaceEdit(GroupBox4, "UnitsizeEdit", 256, 44, 41, 21);

    SuppressWarningCheckBox =
        Place<forms::TCheckBox>(this, "SuppressWarningCheckBox", 224, 320, 249, 17,
                                Tr("Warnungen für fehlende Einträge unterdrücken"));

    placing::LeaveAirBeforeEdits(this);
    placing::NameEditsByTheirLabels(this);
    forms::AssignMnemonics(this);

    // The controls are filled on every activation, not once, so the dialog shows whichever
    // contract the shared record holds at that moment.
    OnActivate = [this] { FormActivate(); };
}

// Writes every control from the record. An absent value is written as a zero text rather than
// skipped, so nothing from the previously shown contract survives.
void TShowContract::FormActivate() {
    TContractRecordClass& contract = contractRecord_;
    ContractNumberPanel->SetCaption(DisplayText(GetLabel("ContractNumber", language_)) + ": " +
                                    std::to_string(contract.GetContractNumber()));
    ContractDatePanel->SetCaption(DisplayText(GetLabel("EffectiveFrom", language_)) + ": " +
                                  DisplayText(contract.GetEffectiveFrom(language_)));

    // day runs 1 to 7 for the record calls while the arrays start at 0. For example, day 3 reads
    // IsWorkingDay(3) and fills index 2, the Tuesday row.
    for (int day = 1; day <= 7; ++day) {
        forms::TCheckBox* checkBox = DayCheckBoxes[day - 1];
        forms::TEdit* edit = DayEdits[day - 1];
        if (contract.IsWorkingDay(day)) {
            checkBox->SetChecked(true);
            // Read-only is set in both branches because the edit may still be read-only from an
            // earlier activation that showed this day as free.
            edit->SetReadOnly(false);
            edit->SetText(DisplayText(contract.GetDayTime(day)));
        } else {
            checkBox->SetChecked(false);
            edit->SetReadOnly(true);
            edit->SetText("00:00");
        }
    }

    LunchBreakEdit->SetText(DisplayText(contract.GetLunchBreak()));
    VacationDaysEdit->SetText(DisplayText(contract.GetVacationDays()));
    OTCountsFromEdit->SetText(DisplayText(contract.GetOvertimeAfter()));

    // A missing start overtime shows "00:00" and missing start vacation days "0.00", so the edits
    // never keep the previous contract's numbers.
    if (contract.HasStartOvertime()) {
        StartOvertimeCheckBox->SetChecked(true);
        StartOvertimeEdit->SetText(DisplayText(contract.GetStartOvertime()));
    } else {
        StartOvertimeCheckBox->SetChecked(false);
        StartOvertimeEdit->SetText("00:00");
    }
    if (contract.HasStartVacationDays()) {
        StartVacationDaysCheckBox->SetChecked(true);
        StartVacationDaysEdit->SetText(DisplayText(contract.GetStartVacationDays()));
    } else {
        StartVacationDaysCheckBox->SetChecked(false);
        StartVacationDaysEdit->SetText("0.00");
    }

    // A type the list does not know selects nothing, which counts as a cut-off.
    const unsigned type = contract.GetTimeCutOffType();
    // Type 0 hides the value controls. Type 3 shows them with the stored value. Type 9 is past the
    // five items, so -1 is set; being different from 0, it also shows them with the stored value.
    TimeCutOffTypeComboBox->SetItemIndex(type < TimeCutOffTypes.size() ? static_cast<int>(type)
                                                                       : -1);
    if (TimeCutOffTypeComboBox->ItemIndex() != 0) {
        ShowTimeCutOffValueControls(true);
        TimeForCutOffValueEdit->SetText(DisplayText(contract.GetTimeCutOffValue()));
    } else {
        ShowTimeCutOffValueControls(false);
    }

    // Without a holiday cut-off, item 0 is selected and the value controls are hidden. The value
    // edit is not emptied but stays out of sight.
    if (contract.HasHolidayCutOff()) {
        // The date is no item of the list; the drop-down box shows it as its text.
        HolidayCutOffTypeComboBox->SetText(DisplayText(contract.GetHolidayCutOffDate()));
        HolidayForCutOffValueEdit->SetText(DisplayText(contract.GetHolidayCutOffValue()));
        ShowHolidayCutOffValueControls(true);
    } else {
        HolidayCutOffTypeComboBox->SetItemIndex(0);
        ShowHolidayCutOffValueControls(false);
    }

    StartTimeEdit->SetText(DisplayText(contract.GetNormalStartTime()));
    EndTimeEdit->SetText(DisplayText(contract.GetNormalEndTime()));
    UnitsizeEdit->SetText(DisplayText(contract.GetUnitSize()));
    SuppressWarningCheckBox->SetChecked(contract.GetSuppressWarnings());
}

// Only hides. The dialog object lives on and is refilled at its next activation.
void TShowContract::OKClick() {
    hide();
}

// A non-zero choice empties the value edit and shows it, so it no longer holds the stored value.
// Index 0 hides the three controls and leaves their text as it was.
void TShowContract::TimeCutOffTypeComboBoxChange() {
    if (TimeCutOffTypeComboBox->ItemIndex() != 0) {
        TimeForCutOffValueEdit->SetText("");
        ShowTimeCutOffValueControls(true);
    } else {
        ShowTimeCutOffValueControls(false);
    }
}

// Changes the word before the value, the value edit and the hours unit together, so none of them
// is shown without the others.
void TShowContract::ShowTimeCutOffValueControls(bool visible) {
    TimeForCutoffAtLabel->setVisible(visible);
    TimeForCutOffValueEdit->setVisible(visible);
    HoursLabel->setVisible(visible);
}

// The holiday counterpart: value edit, the word before it and the days unit change together.
void TShowContract::ShowHolidayCutOffValueControls(bool visible) {
    HolidayForCutOffValueEdit->setVisible(visible);
    HolidayForCutoffAtLabel->setVisible(visible);
    DaysLabel->setVisible(visible);
}
