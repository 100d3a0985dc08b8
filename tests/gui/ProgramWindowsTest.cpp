// The program as a whole: its five windows created at start in order, the list double clicks that
// show each line's record in its details dialog, and the About box from "Über".
#include "ProgramWindows.h"
#include "About.h"
#include "ProgramTestSupport.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"
#include "pdb/PDBMemClass.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

using programtest::DoubleClickLine;

class ProgramWindowsTest : public testing::Test {
protected:
    ProgramWindowsTest() : previousMain(forms::Application->MainForm()) {
        // The windows become the application's, as in the program; the first is its main form.
        forms::Application->SetMainForm(nullptr);
    }
    ~ProgramWindowsTest() override {
        // The application keeps the windows until it ends; they leave the screen with the test.
        for (forms::TForm* window : Windows())
            window->hide();
        forms::Application->SetMainForm(previousMain);
    }

    void Start(bool withSource = true) {
        if (withSource) {
            programtest::WriteSource(dir.Path());
            testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                        programtest::SourceSettings(dir.Path()));
        }
        windows = CreateProgramWindows(*forms::Application);
    }

    std::vector<forms::TForm*> Windows() const { return programtest::AllWindows(windows); }

    forms::TForm* previousMain;
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    TProgramWindows windows;
};

TEST_F(ProgramWindowsTest, StartCreatesTheMainWindowFirstAndTheOthersHiddenBehindIt) {
    // A recorded source that has gone: its message comes while nothing is on the screen yet.
    testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                programtest::SourceSettings(dir.Path()));
    Start(false);
    const auto missing = [&](const char* name) {
        return "File " + dir.File(name) + " does not exist. Please choose another one.";
    };
    EXPECT_EQ(scripted.messages.Errors(),
              (std::vector<std::string>{missing("KovarinDB.pdb"), missing("KovarinPrDB.pdb")}));
    EXPECT_EQ(forms::Application->MainForm(), windows.MainForm);
    for (forms::TForm* window : Windows()) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible()) << window->Caption();
    }
    EXPECT_EQ(windows.MainForm->About, windows.About);
    EXPECT_EQ(windows.MainForm->ShowRecord, windows.ShowRecord);
    EXPECT_EQ(windows.MainForm->ShowProject, windows.ShowProject);
    EXPECT_EQ(windows.MainForm->ShowContract, windows.ShowContract);
}

TEST_F(ProgramWindowsTest, AnEntryLineShowsItsRecordAndAnOpenDialogRefillsForTheNextLine) {
    Start();
    TShowRecord& dialog = *windows.ShowRecord;

    DoubleClickLine(*windows.MainForm, "Einträge", "DisplayList", 2);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_TRUE(guitest::WaitFor([&] { return dialog.isActiveWindow(); }));
    EXPECT_EQ(dialog.RecordNumber, 4 + 2 + 1);
    EXPECT_EQ(dialog.ShowDatePanel->Caption(), "10.01.2001");
    EXPECT_EQ(dialog.Note->Text(), "Notiz vom 10.01.2001");

    // Still open: the next double click brings it to the front with the other entry.
    DoubleClickLine(*windows.MainForm, "Einträge", "DisplayList", 0);
    EXPECT_TRUE(guitest::WaitFor([&] { return dialog.isActiveWindow(); }));
    EXPECT_EQ(dialog.RecordNumber, 5);
    EXPECT_EQ(dialog.ShowDatePanel->Caption(), "04.12.2000");
    EXPECT_EQ(dialog.Note->Text(), "Notiz vom 04.12.2000");
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(ProgramWindowsTest, AContractLineShowsTheContractOfItsTwoRecords) {
    Start();
    TShowContract& dialog = *windows.ShowContract;

    // The heading and its rule hold no contract.
    for (int line : {0, 1}) {
        DoubleClickLine(*windows.MainForm, "Verträge", "ContractList", line);
        EXPECT_FALSE(dialog.isVisible()) << line;
    }
    DoubleClickLine(*windows.MainForm, "Verträge", "ContractList", 3);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ContractNumberPanel->Caption(), "Vertrag Nummer: 2");
    EXPECT_EQ(dialog.ContractDatePanel->Caption(), "Gültig ab: 01.01.2002");

    DoubleClickLine(*windows.MainForm, "Verträge", "ContractList", 2);
    EXPECT_TRUE(guitest::WaitFor([&] { return dialog.isActiveWindow(); }));
    EXPECT_EQ(dialog.ContractNumberPanel->Caption(), "Vertrag Nummer: 1");
    EXPECT_EQ(dialog.ContractDatePanel->Caption(), "Gültig ab: 01.01.2001");
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(ProgramWindowsTest, AProjectLineShowsTheProjectOfItsRecord) {
    Start();
    TShowProject& dialog = *windows.ShowProject;

    DoubleClickLine(*windows.MainForm, "Projekte", "ProjectList", 1);
    ASSERT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ShortName->Text(), "Kunde Müller");
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Kunde");

    DoubleClickLine(*windows.MainForm, "Projekte", "ProjectList", 0);
    EXPECT_TRUE(guitest::WaitFor([&] { return dialog.isActiveWindow(); }));
    EXPECT_EQ(dialog.ShortName->Text(), "Office");
    EXPECT_EQ(dialog.ProjectNameLong->Caption(), "Office work");
    // The project dialog stores nothing, so the main window has nothing to offer to save.
    EXPECT_FALSE(windows.MainForm->ProjectImage().IsChanged());
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(ProgramWindowsTest, UeberTwiceShowsOneAboutBox) {
    Start();
    windows.MainForm->Show();
    guitest::ProcessEvents();
    auto* ueber = programtest::Control<forms::TButton>(*windows.MainForm, "About");
    guitest::Click(ueber);
    guitest::Click(ueber);
    guitest::ProcessEvents();
    int shown = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        shown += dynamic_cast<TAbout*>(window) && window->isVisible();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(guitest::WaitFor([&] { return windows.About->isActiveWindow(); }));

    guitest::Click(windows.About->Close);
    EXPECT_FALSE(windows.About->isVisible());
    guitest::Click(ueber);
    EXPECT_TRUE(windows.About->isVisible());
}

} // namespace
