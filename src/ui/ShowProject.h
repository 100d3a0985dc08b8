// The project details dialog: the definition of the project the shared project decoder holds,
// refilled each time the dialog becomes the active window. Its controls are editable within the
// room of the record fields, but neither button stores anything: both only hide the dialog.
#pragma once

#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/Text.h"

#include <QCoreApplication>

class TProjectRecordClass;

class TShowProject : public forms::TForm {
    // The captions are German source texts, shown in the language in force (InterfaceLanguage.h).
    Q_DECLARE_TR_FUNCTIONS(TShowProject)
    static std::string Tr(const char* source) { return forms::ToStdString(tr(source)); }

public:
    // The decoder chooses the Language of the unit size and project end texts itself.
    explicit TShowProject(TProjectRecordClass& projectRecord);

    void FormActivate();
    // The title follows the long name as the user types.
    void LongNameChange();
    void OKClick();
    void CancelButtonClick();

    forms::TBevel* Bevel1;
    forms::TPanel* ProjectNameLong;

    forms::TGroupBox* fixCosts;
    forms::TLabel* initialcosts;
    forms::TEdit* FixInitialCostsEdit;
    forms::TLabel* Label1;
    forms::TEdit* FixCostsPerDayEdit;
    forms::TLabel* Label2;
    forms::TEdit* FixCostsPerWorkedDayEdit;
    forms::TLabel* Label3;
    forms::TEdit* FixCostsPerRecordEdit;

    forms::TGroupBox* varcosts;
    forms::TLabel* Label4;
    forms::TEdit* CostsPerUnitEdit;
    forms::TLabel* Label5;
    forms::TComboBox* UnitsizeComboBox;
    forms::TCheckBox* CalcSeparatlyCheckBox;

    forms::TGroupBox* GenaralGroupBox;
    forms::TLabel* Label6;
    forms::TEdit* ShortName;
    forms::TLabel* Label7;
    forms::TEdit* LongName;
    forms::TLabel* CurrencyLabel;
    forms::TEdit* Currency;
    forms::TLabel* Label8;
    forms::TComboBox* ProjectEnd;
    forms::TLabel* Label9;
    forms::TEdit* PlannedTime;
    forms::TCheckBox* StatReq;

    forms::TGroupBox* DescriptionGroupBox;
    forms::TMemo* DescriptionMemo;

    forms::TButton* CancelButton;
    forms::TButton* OK;

private:
    void EmptyControls();

    TProjectRecordClass& projectRecord_;
};
