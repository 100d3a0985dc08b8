// What the tests of the details dialogs share: switching windows as a user does, and finding a
// dialog's controls by their names.
#pragma once

#include "GuiTestSupport.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"
#include "forms/Form.h"
#include "pdb/PDBClass.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace guitest {

// Makes the dialog the active window coming from another window, as a user's switch or a double
// click in the main window does, so its activation handler runs every time.
inline void SwitchTo(forms::TForm& dialog, forms::TForm& elsewhere) {
    elsewhere.Show();
    ProcessEvents();
    dialog.Show();
    ProcessEvents();
}

// A stand-in for the main window, the window the user switches to and back from.
class TElsewhere : public forms::TForm {
public:
    TElsewhere() {
        SetCaption("KovarinToCSV 1.04");
        SetClientSize(544, 360);
    }
};

// The control of that name (and kind) in the dialog; fails the test when there is none.
template <class TControl> TControl* Find(QWidget& dialog, const char* name) {
    auto* control = dialog.findChild<TControl*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "no control named " << name;
    return control;
}

// The three details dialogs as created at start, over records of their own, in the language in
// force.
struct TDetailsDialogs {
    explicit TDetailsDialogs(const std::string& language = "German") : language(language) {}
    std::string language;
    TPDBClass database;
    TWorkRecordClass workRecord;
    TContractRecordClass contract;
    TProjectRecordClass project{language};
    TShowRecord showRecord{database, workRecord, language, [] { return 0; }};
    TShowContract showContract{contract, language};
    TShowProject showProject{project};

    std::vector<forms::TForm*> All() { return {&showRecord, &showContract, &showProject}; }
};

} // namespace guitest
