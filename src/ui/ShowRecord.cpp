/*
 * Builds and fills the details dialog for one work entry of the main database. On each activation,
 * FormActivate turns the main window's selected line into a record number. ShowEntry then loads
 * that record's bytes into the shared work record decoder and copies its fields into the controls.
 * The edits and the memo are read-only and the check boxes are disabled, so the dialog only
 * displays.
 */
#include "ShowRecord.h"

#include "DisplayText.h"
#include "Placing.h"
#include "forms/Fonts.h"
#include "forms/Mnemonics.h"
#include "pdb/PDBClass.h"
#include "records/WorkRecordClass.h"

using placing::Place;
using placing::PlaceEdit;
using placing::PlaceLabel;

// PlaceEdit followed by read-only. All four edits of this dialog are placed through it.
static forms::TEdit* PlaceReadOnlyEdit(QWidget* parent, const char* name, int left, int top,
                                       int width, int height) {
    auto* edit = PlaceEdit(parent, name, left, top, width, height);
    edit->SetReadOnly(true);
    return edit;
}

// The database and work record are held by reference. selectedEntryLine is called at each
// activation, so it reports the selection current at that moment, not at construction.
TShowRecord::TShowRecord(TPDBClass& mainDatabase, TWorkRecordClass& workRecord,
                         std::string language, std::function<int()> selectedEntryLine)
    : mainDatabase_(mainDatabase), workRecord_(workRecord), language_(std::move(language)),
      selectedEntryLine_(std::move(selectedEntryLine)) {
    setObjectName(QStringLiteral("ShowRecord"));
    SetCaption(Tr("Eintrag - Details"));
    SetClientSize(294, 312);
    SetPosition(412, 136);

    Bevel3 = Place<forms::TBevel>(this, "Bevel3", 8, 8, 281, 297);
    ShowDatePanel = Place<forms::TPanel>(this, "ShowDatePanel", 16, 16, 265, 33);
    ShowDatePanel->setFont(forms::SansFont(19, true));

    Panel1 = Place<forms::TPanel>(this, "Panel1", 16, 56, 265, 201);
    Bevel1 = Place<forms::TBevel>(Panel1, "Bevel1", 8, 8, 249, 33);
    Label1 = PlaceLabel(Panel1, "Label1", 16, 17, Tr("Start:"));
    StartTime = PlaceReadOnlyEdit(Panel1, "StartTime", 48, 13, 65, 21);
    Label2 = PlaceLabel(Panel1, "Label2", 150, 17, Tr("Ende:"));
    EndTime = PlaceReadOnlyEdit(Panel1, "EndTime", 184, 13, 65, 21);
    Bevel2 = Place<forms::TBevel>(Panel1, "Bevel2", 8, 48, 249, 33);
    Lunchbreak = Place<forms::TCheckBox>(Panel1, "Lunchbreak", 16, 56, 89, 17, Tr("Mittagspause"));
    Lunchbreak->setEnabled(false);
    LunchLengthLabel = PlaceLabel(Panel1, "LunchLengthLabel", 146, 57, Tr("Länge:"));
    LunchLength = PlaceReadOnlyEdit(Panel1, "LunchLength", 184, 53, 65, 21);
    Project = PlaceReadOnlyEdit(Panel1, "Project", 8, 88, 249, 21);
    // Project and Note have no label beside them, so they get their names for accessibility tools
    // directly.
    Project->setAccessibleName(forms::ToQString(Tr("Projekt")));
    Note = Place<forms::TMemo>(Panel1, "Note", 8, 120, 249, 73);
    Note->setAccessibleName(forms::ToQString(Tr("Notiz")));
    Note->SetReadOnly(true);

    Panel2 = Place<forms::TPanel>(this, "Panel2", 16, 264, 73, 33);
    Billable = Place<forms::TCheckBox>(Panel2, "Billable", 8, 8, 57, 17, Tr("Bezahlt"));
    Billable->setEnabled(false);

    OK = Place<forms::TButton>(this, "OK", 184, 264, 99, 33, Tr("Schließen"));
    OK->OnClick = [this] { OKClick(); };
    SetDefaultButton(OK);
    SetCancelButton(OK);

    placing::LeaveAirBeforeEdits(this);
    placing::NameEditsByTheirLabels(this);
    forms::AssignMnemonics(this);

    OnActivate = [this] { FormActivate(); };
}

void TShowRecord::FormActivate() {
    RecordNumber = mainDatabase_.GetLeadingRecordCount() + selectedEntryLine_() + 1;
    ShowEntry();
}

// Also hides the lunch length pair, matching the unchecked Lunchbreak box it sets just before.
void TShowRecord::EmptyControls() {
    ShowDatePanel->SetCaption("");
    StartTime->SetText("");
    EndTime->SetText("");
    Billable->SetChecked(false);
    Lunchbreak->SetChecked(false);
    LunchLength->SetText("");
    LunchLength->setVisible(false);
    LunchLengthLabel->setVisible(false);
    Project->SetText("");
    Note->Clear();
}

void TShowRecord::ShowEntry() {
    // A decoding error ends the fill part-way; the controls it did not reach stay empty rather
    // than show the entry shown before under this one's date.
    EmptyControls();
    // A record the file no longer holds (the file vanished or shrank) reads as all NULs, so the
    // dialog shows the fields of an empty record.
    workRecord_.SetRecord(mainDatabase_.GetRecord(RecordNumber),
                          mainDatabase_.GetRecordLength(RecordNumber));
    ShowDatePanel->SetCaption(DisplayText(workRecord_.GetDate(language_)));
    StartTime->SetText(DisplayText(workRecord_.GetStartTime()));
    EndTime->SetText(DisplayText(workRecord_.GetEndTime()));
    Billable->SetChecked(workRecord_.GetBillable());
    Lunchbreak->SetChecked(workRecord_.GetLunchBreak());
    // Reads the check box rather than the record again, so the length is shown exactly when the
    // box shows a lunch break.
    if (Lunchbreak->Checked()) {
        LunchLength->setVisible(true);
        LunchLengthLabel->setVisible(true);
        LunchLength->SetText(DisplayText(workRecord_.GetLunchBreakLength()));
    } else {
        LunchLength->setVisible(false);
        LunchLengthLabel->setVisible(false);
    }
    Project->SetText(DisplayText(workRecord_.GetProject()));
    // Cleared again right before the note is added, so the memo holds only this entry's note.
    Note->Clear();
    Note->AddLine(DisplayText(workRecord_.GetNote()));
}

// Only hides. RecordNumber is recomputed at the next activation.
void TShowRecord::OKClick() {
    hide();
}
