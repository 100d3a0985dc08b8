// The entry details dialog: one work entry of the main database in full, read from the file each
// time the dialog becomes the active window. It only displays; nothing in it can be changed.
#pragma once

#include "forms/Bevel.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Memo.h"
#include "forms/Panel.h"
#include "forms/Text.h"

#include <QCoreApplication>
#include <functional>
#include <string>

class TPDBClass;
class TWorkRecordClass;

class TShowRecord : public forms::TForm {
    // The captions are German source texts, shown in the language in force (InterfaceLanguage.h).
    Q_DECLARE_TR_FUNCTIONS(TShowRecord)
    static std::string Tr(const char* source) { return forms::ToStdString(tr(source)); }

public:
    // selectedEntryLine hands out the line of the entry list last double-clicked (0 = first).
    TShowRecord(TPDBClass& mainDatabase, TWorkRecordClass& workRecord, std::string language,
                std::function<int()> selectedEntryLine);

    // Finds the record behind the selected line and shows it.
    void FormActivate();
    // Fills every control from record RecordNumber of the main database file.
    void ShowEntry();
    void OKClick();

    // The 1-based number of the main database record shown.
    int RecordNumber = 0;

    forms::TBevel* Bevel3;
    forms::TPanel* ShowDatePanel;
    forms::TPanel* Panel1;
    forms::TBevel* Bevel1;
    forms::TLabel* Label1;
    forms::TEdit* StartTime;
    forms::TLabel* Label2;
    forms::TEdit* EndTime;
    forms::TBevel* Bevel2;
    forms::TCheckBox* Lunchbreak;
    forms::TLabel* LunchLengthLabel;
    forms::TEdit* LunchLength;
    forms::TEdit* Project;
    forms::TMemo* Note;
    forms::TPanel* Panel2;
    forms::TCheckBox* Billable;
    forms::TButton* OK;

private:
    void EmptyControls();

    TPDBClass& mainDatabase_;
    TWorkRecordClass& workRecord_;
    std::string language_;
    std::function<int()> selectedEntryLine_;
};
