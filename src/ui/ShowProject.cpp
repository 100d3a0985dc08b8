/*
 * Builds and fills the project details dialog. The constructor places the controls at fixed
 * coordinates, limits each text edit to the room of its project record field, and hooks
 * FormActivate to activation. Each activation first empties every control, then copies the project
 * record's fields into them through DisplayText. While the user types, the long name edit drives
 * the title panel.
 */
#include "ShowProject.h"

#include "DisplayText.h"
#include "Placing.h"
#include "forms/Fonts.h"
#include "forms/Mnemonics.h"
#include "records/ProjectRecordClass.h"

using placing::Place;
using placing::PlaceEdit;
using placing::PlaceLabel;

namespace {
// The edits allow what the record fields hold: their room less the terminating NUL for the
// names and the currency.
constexpr int CostLength = 10;
constexpr int ShortNameLength = 16;
constexpr int LongNameLength = 30;
constexpr int CurrencyLength = 4;
constexpr int PlannedTimeLength = 7;

// A text longer than its edit shows its beginning, as a window edit does after its text is set.
void SetShownText(forms::TEdit* edit, const std::string& text) {
    // setCursorPosition must follow SetText, because replacing a line edit's text leaves the
    // cursor, and with it the visible part, at the text's end.
    edit->SetText(text);
    edit->setCursorPosition(0);
}
} // namespace

// The record is held by reference and must outlive the dialog. Unlike the contract dialog, no
// language is passed in.
TShowProject::TShowProject(TProjectRecordClass& projectRecord) : projectRecord_(projectRecord) {
    setObjectName(QStringLiteral("ShowProject"));
    SetCaption(Tr("Projekt - Details"));
    SetClientSize(487, 374);
    SetPosition(364, 218);

    Bevel1 = Place<forms::TBevel>(this, "Bevel1", 8, 8, 473, 361);
    ProjectNameLong = Place<forms::TPanel>(this, "ProjectNameLong", 16, 16, 457, 33);
    ProjectNameLong->setFont(forms::SansFont(19, true));

    fixCosts = Place<forms::TGroupBox>(this, "fixCosts", 16, 56, 225, 121, Tr("Fixkosten"));
    initialcosts = PlaceLabel(fixCosts, "initialcosts", 55, 20, Tr("Startkosten:"));
    // The last argument is the field length from the constants above. All four fixed cost edits
    // and the cost per unit edit share CostLength.
    FixInitialCostsEdit = PlaceEdit(fixCosts, "FixInitialCostsEdit", 120, 16, 94, 21, CostLength);
    Label1 = PlaceLabel(fixCosts, "Label1", 72, 44, Tr("pro Tag:"));
    FixCostsPerDayEdit = PlaceEdit(fixCosts, "FixCostsPerDayEdit", 120, 40, 94, 21, CostLength);
    Label2 = PlaceLabel(fixCosts, "Label2", 44, 68, Tr("pro Arbeitstag:"));
    FixCostsPerWorkedDayEdit =
        PlaceEdit(fixCosts, "FixCostsPerWorkedDayEdit", 120, 64, 94, 21, CostLength);
    Label3 = PlaceLabel(fixCosts, "Label3", 58, 92, Tr("pro Eintrag:"));
    FixCostsPerRecordEdit =
        PlaceEdit(fixCosts, "FixCostsPerRecordEdit", 120, 88, 94, 21, CostLength);

    varcosts = Place<forms::TGroupBox>(this, "varcosts", 248, 56, 225, 121, Tr("Variable Kosten"));
    Label4 = PlaceLabel(varcosts, "Label4", 24, 20, Tr("Kosten pro Einheit:"));
    CostsPerUnitEdit = PlaceEdit(varcosts, "CostsPerUnitEdit", 120, 16, 89, 21, CostLength);
    Label5 = PlaceLabel(varcosts, "Label5", 40, 44, Tr("Einheitengröße:"));
    UnitsizeComboBox = Place<forms::TComboBox>(varcosts, "UnitsizeComboBox", 120, 40, 89, 21);
    // FormActivate writes the unit size as text, not as an index, so a record value that matches
    // none of these twelve items is still shown as it is.
    UnitsizeComboBox->SetItems({Tr("1 Min"), Tr("2 Min"), Tr("3 Min"), Tr("4 Min"), Tr("5 Min"),
                                Tr("6 Min"), Tr("10 Min"), Tr("12 Min"), Tr("15 Min"), Tr("20 Min"),
                                Tr("30 Min"), Tr("1 Stunde")});
    CalcSeparatlyCheckBox = Place<forms::TCheckBox>(varcosts, "CalcSeparatlyCheckBox", 24, 96, 193,
                                                    17, Tr("Variable Kosten seperat berechnen"));

    GenaralGroupBox = Place<forms::TGroupBox>(this, "GenaralGroupBox", 16, 184, 225, 177,
                                              Tr("Allgemeine Einstellungen"));
    Label6 = PlaceLabel(GenaralGroupBox, "Label6", 17, 28, Tr("Kurzname:"));
    ShortName = PlaceEdit(GenaralGroupBox, "ShortName", 75, 24, 140, 21, ShortNameLength);
    Label7 = PlaceLabel(GenaralGroupBox, "Label7", 17, 52, Tr("Langname:"));
    LongName = PlaceEdit(GenaralGroupBox, "LongName", 75, 48, 140, 21, LongNameLength);
    LongName->OnChange = [this] { LongNameChange(); };
    CurrencyLabel = PlaceLabel(GenaralGroupBox, "CurrencyLabel", 23, 76, Tr("Währung:"));
    Currency = PlaceEdit(GenaralGroupBox, "Currency", 75, 72, 140, 21, CurrencyLength);
    Label8 = PlaceLabel(GenaralGroupBox, "Label8", 11, 100, Tr("Projektende:"));
    ProjectEnd = Place<forms::TComboBox>(GenaralGroupBox, "ProjectEnd", 75, 96, 140, 21);
    // As with the unit size, FormActivate sets the project end as text, so a stored date appears
    // even though only the three choices are items.
    ProjectEnd->SetItems({Tr("letzte Projektarbeit"), Tr("aktuelles Datum"), Tr("Datum wählen")});
    Label9 = PlaceLabel(GenaralGroupBox, "Label9", 7, 124, Tr("geplante Zeit:"));
    PlannedTime = PlaceEdit(GenaralGroupBox, "PlannedTime", 75, 120, 140, 21, PlannedTimeLength);
    StatReq = Place<forms::TCheckBox>(GenaralGroupBox, "StatReq", 16, 152, 201, 17,
                                      Tr("Statistik für dieses Projekt anzeigen"));

    DescriptionGroupBox = Place<forms::TGroupBox>(this, "DescriptionGroupBox", 248, 184, 225, 137,
                                                  Tr("Beschreibung"));
    DescriptionMemo = Place<forms::TMemo>(DescriptionGroupBox, "DescriptionMemo", 8, 16, 209, 113);

    CancelButton = Place<forms::TButton>(this, "CancelButton", 248, 328, 97, 33, Tr("Abbruch"));
    CancelButton->OnClick = [this] { CancelButtonClick(); };
    OK = Place<forms::TButton>(this, "OK", 376, 328, 97, 33, Tr("OK"));
    OK->OnClick = [this] { OKClick(); };
    // OK and CancelButton take the default and cancel keys. Both end in hide(), so neither key
    // keeps anything the user typed.
    SetDefaultButton(OK);
    SetCancelButton(CancelButton);

    placing::LeaveAirBeforeEdits(this);
    placing::NameEditsByTheirLabels(this);
    forms::AssignMnemonics(this);

    OnActivate = [this] { FormActivate(); };
}

// Blanks every control FormActivate fills, including both combo boxes' texts and the memo, so a
// fill that stops early leaves blanks behind.
void TShowProject::EmptyControls() {
    ProjectNameLong->SetCaption("");
    for (forms::TEdit* edit : {FixInitialCostsEdit, FixCostsPerDayEdit, FixCostsPerWorkedDayEdit,
                               FixCostsPerRecordEdit, CostsPerUnitEdit, ShortName, LongName,
                               Currency, PlannedTime})
        edit->SetText("");
    UnitsizeComboBox->SetText("");
    CalcSeparatlyCheckBox->SetChecked(false);
    StatReq->SetChecked(false);
    DescriptionMemo->Clear();
    ProjectEnd->SetText("");
}

// The title panel is filled first, from the same long name the LongName edit receives further
// down.
void TShowProject::FormActivate() {
    TProjectRecordClass& project = projectRecord_;
    // A decoding error ends the fill part-way; the controls it did not reach stay empty rather
    // than show the project shown before.
    EmptyControls();
    ProjectNameLong->SetCaption(DisplayText(project.GetLongName(true)));
    SetShownText(FixInitialCostsEdit, DisplayText(project.GetFixStartCosts()));
    SetShownText(FixCostsPerDayEdit, DisplayText(project.GetFixCostsPerDay()));
    SetShownText(FixCostsPerWorkedDayEdit, DisplayText(project.GetFixCostsPerWorkedDay()));
    SetShownText(FixCostsPerRecordEdit, DisplayText(project.GetFixCostsPerRecord()));
    SetShownText(CostsPerUnitEdit, DisplayText(project.GetCostsPerUnit()));
    // A unit size that is no number raises a conversion error here; the controls below stay
    // empty and the error is reported.
    UnitsizeComboBox->SetText(DisplayText(project.GetUnitSize()));
    CalcSeparatlyCheckBox->SetChecked(project.GetCalcSeparately());
    StatReq->SetChecked(project.GetStatisticRequest());
    SetShownText(ShortName, DisplayText(project.GetShortName(true)));
    // The memo is cleared right before the description is added, so it holds exactly one
    // description line.
    DescriptionMemo->Clear();
    DescriptionMemo->AddLine(DisplayText(project.GetDescription(true)));
    SetShownText(LongName, DisplayText(project.GetLongName(true)));
    SetShownText(Currency, DisplayText(project.GetCurrency()));
    ProjectEnd->SetText(DisplayText(project.GetProjectEnd()));
    SetShownText(PlannedTime, DisplayText(project.GetPlannedTime()));
}

// Copies the edit's text unchanged. It needs no DisplayText step, because the edit already holds
// display text.
void TShowProject::LongNameChange() {
    ProjectNameLong->SetCaption(LongName->Text());
}

// Neither button stores the edits: nothing turns them back into a project record yet.
void TShowProject::OKClick() {
    hide();
}

// Cancel has nothing to undo, since the next activation refills every control from the record
// anyway.
void TShowProject::CancelButtonClick() {
    hide();
}
