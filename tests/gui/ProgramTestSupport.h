// What the tests of the whole program share: a source pair in a folder, and a user's double click
// on a line of one of the main window's record lists.
#pragma once

#include "About.h"
#include "GuiTestSupport.h"
#include "MainForm.h"
#include "PdbBuilder.h"
#include "ProgramWindows.h"
#include "RecordBytes.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"

#include <QString>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace programtest {

// A main database with two contracts (records 1 to 4) and three work entries (records 5 to 7),
// and its project database with two projects.
inline void WriteSource(const std::string& folder) {
    using namespace testsupport;
    PdbBuilder main;
    ContractSettingsFields second;
    second.effectiveYear = 2002;
    second.weeklyWorkTime = "20:00";
    main.Add(ContractSettingsBytes()).Add(ContractTimesBytes());
    main.Add(ContractSettingsBytes(second)).Add(ContractTimesBytes());
    for (const char* date : {"04.12.2000", "05.12.2000", "10.01.2001"}) {
        WorkEntryFields entry;
        entry.date = date;
        entry.note = std::string("Notiz vom ") + date;
        main.Add(WorkEntryBytes(entry));
    }
    main.WriteTo(testsupport::JoinPath(folder, "KovarinDB.pdb"));

    PdbBuilder projects;
    projects.name = "KovarinPrDB";
    ProjectFields customer;
    customer.shortName = "Kunde M\xFCller";
    customer.longName = "Kunde";
    projects.Add(ProjectBytes()).Add(ProjectBytes(customer));
    projects.WriteTo(testsupport::JoinPath(folder, "KovarinPrDB.pdb"));
}

inline std::string SourceSettings(const std::string& folder) {
    return "[Files]\nInPut=" + testsupport::JoinPath(folder, "KovarinDB.pdb") + "\n";
}

// The five windows in the order of their creation.
inline std::vector<forms::TForm*> AllWindows(const TProgramWindows& windows) {
    return {windows.MainForm, windows.About, windows.ShowRecord, windows.ShowProject,
            windows.ShowContract};
}

// The program's windows as its start creates them, in a folder of their own and with scripted
// messages and dialogs; with the source pair and its settings when asked. They leave the screen
// with the object, and the application's main form is what it was.
class TProgramInFolder {
public:
    explicit TProgramInFolder(bool withSource = false)
        : previousMain_(forms::Application->MainForm()) {
        forms::Application->SetMainForm(nullptr);
        if (withSource) {
            WriteSource(dir.Path());
            testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"), SourceSettings(dir.Path()));
        }
        windows = CreateProgramWindows(*forms::Application);
    }
    ~TProgramInFolder() {
        for (forms::TForm* window : AllWindows(windows))
            window->hide();
        forms::Application->SetMainForm(previousMain_);
    }
    TProgramInFolder(const TProgramInFolder&) = delete;
    TProgramInFolder& operator=(const TProgramInFolder&) = delete;

private:
    forms::TForm* previousMain_;

public:
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    TProgramWindows windows;
};

template <class T> T* Control(QWidget& window, const char* name) {
    auto* control = dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// The user comes back to the main window, turns to the list's page and double-clicks the line.
inline void DoubleClickLine(TMainForm& main, const char* page, const char* listName, int line) {
    main.Show();
    guitest::ProcessEvents();
    Control<forms::TTabbedNotebook>(main, "TPage")->SetActivePage(page);
    guitest::ProcessEvents();
    auto* list = Control<forms::TListBox>(main, listName);
    ASSERT_LT(line, list->Count()) << listName;
    guitest::DoubleClick(list->viewport(), list->ItemRect(line).center());
    guitest::ProcessEvents();
}

} // namespace programtest
