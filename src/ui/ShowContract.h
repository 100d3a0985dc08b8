// The contract details dialog: every field of the contract the shared contract decoder holds,
// refilled each time the dialog becomes the active window. Its controls can be typed into and
// ticked, but nothing typed there is kept: the next activation overwrites it.
#pragma once

#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Panel.h"
#include "forms/Text.h"

#include <QCoreApplication>
#include <array>
#include <string>

class TContractRecordClass;

class TShowContract : public forms::TForm {
    // The captions are German source texts, shown in the language in force (InterfaceLanguage.h).
    Q_DECLARE_TR_FUNCTIONS(TShowContract)
    static std::string Tr(const char* source) { return forms::ToStdString(tr(source)); }

public:
    TShowContract(TContractRecordClass& contractRecord, std::string language);

    void FormActivate();
    void OKClick();
    // The change handler of both cut-off combo boxes; it looks at the overtime cut-off only.
    void TimeCutOffTypeComboBoxChange();

    forms::TBevel* Bevel1;
    forms::TPanel* ContractNumberPanel;
    forms::TPanel* ContractDatePanel;
    forms::TButton* OK;

    forms::TGroupBox* GroupBox2;
    // Sunday to Saturday.
    std::array<forms::TCheckBox*, 7> DayCheckBoxes;
    std::array<forms::TEdit*, 7> DayEdits;

    forms::TGroupBox* GroupBox1;
    forms::TLabel* Label4;
    forms::TEdit* StartTimeEdit;
    forms::TLabel* Label5;
    forms::TEdit* EndTimeEdit;

    forms::TGroupBox* GroupBox3;
    forms::TCheckBox* StartVacationDaysCheckBox;
    forms::TEdit* StartVacationDaysEdit;
    forms::TCheckBox* StartOvertimeCheckBox;
    forms::TEdit* StartOvertimeEdit;
    forms::TLabel* StartOvertimeLabel;
    forms::TEdit* OTCountsFromEdit;
    forms::TLabel* TimeForCutoffLabel;
    forms::TComboBox* TimeCutOffTypeComboBox;
    forms::TLabel* TimeForCutoffAtLabel;
    forms::TEdit* TimeForCutOffValueEdit;
    forms::TLabel* HoursLabel;
    forms::TLabel* HolidaysCutoffLabel;
    forms::TComboBox* HolidayCutOffTypeComboBox;
    forms::TLabel* HolidayForCutoffAtLabel;
    forms::TEdit* HolidayForCutOffValueEdit;
    forms::TLabel* DaysLabel;

    forms::TGroupBox* GroupBox4;
    forms::TLabel* LunchbreakLabel;
    forms::TEdit* LunchBreakEdit;
    forms::TLabel* Label2;
    forms::TEdit* VacationDaysEdit;
    forms::TLabel* Label3;
    forms::TEdit* UnitsizeEdit;

    forms::TCheckBox* SuppressWarningCheckBox;

private:
    void ShowTimeCutOffValueControls(bool visible);
    void ShowHolidayCutOffValueControls(bool visible);

    TContractRecordClass& contractRecord_;
    std::string language_;
};
