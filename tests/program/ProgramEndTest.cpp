// The program from start to end in one run of its event loop: the windows as the program creates
// them, the About box and every details dialog opened from the main window, then "Ende" while all
// of them are open. The loop ends, the main window stores the date range, and the program ends
// with every window gone, which the clean exit of this test's process (run by ctest) shows. The
// test has a program of its own because an application runs its event loop to the end only once.
#include "About.h"
#include "ProgramTestSupport.h"
#include "ProgramWindows.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"
#include "TestRun.h"
#include "sources/IniClass.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <cstdlib>
#include <initializer_list>

namespace {

TEST(ProgramEnd, EndingWithEveryDialogOpenEndsTheProgram) {
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current(dir.Path());
    guitest::TScripted scripted;
    programtest::WriteSource(dir.Path());
    testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                programtest::SourceSettings(dir.Path()));

    const TProgramWindows windows = CreateProgramWindows(*forms::Application);
    ASSERT_EQ(forms::Application->MainForm(), windows.MainForm);
    TMainForm& main = *windows.MainForm;
    const std::initializer_list<forms::TForm*> dialogs = {
        windows.About, windows.ShowRecord, windows.ShowContract, windows.ShowProject};
    int openAtEnde = 0;
    QTimer::singleShot(0, [&] {
        main.Show();
        programtest::Control<forms::TTabbedNotebook>(main, "TPage")->SetActivePage("Hauptschirm");
        guitest::Click(programtest::Control<forms::TButton>(main, "About")); // "Über"
        programtest::DoubleClickLine(main, "Einträge", "DisplayList", 1);
        programtest::DoubleClickLine(main, "Verträge", "ContractList", 2);
        programtest::DoubleClickLine(main, "Projekte", "ProjectList", 0);
        main.Show();
        guitest::ProcessEvents();
        for (forms::TForm* dialog : dialogs)
            openAtEnde += dialog->isVisible();
        guitest::Click(programtest::Control<forms::TButton>(main, "Button4")); // "Ende"
    });

    EXPECT_EQ(forms::Application->Run(), 0);
    EXPECT_EQ(openAtEnde, 4);
    EXPECT_FALSE(main.isVisible());
    for (forms::TForm* dialog : dialogs)
        EXPECT_FALSE(dialog->isVisible()) << dialog->Caption() << " still open";
    EXPECT_EQ(windows.ShowRecord->RecordNumber, 4 + 1 + 1);
    EXPECT_EQ(windows.ShowProject->ShortName->Text(), "Office");
    EXPECT_TRUE(TIniClass(dir.File("KovarinToCSV.ini")).HasStartDate());
    EXPECT_TRUE(scripted.messages.Log().empty());
}

} // namespace

// The windows are released with the application after the test, as at the end of the program.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    forms::TApplication application(argc, argv);
    application.SetTitle("KovarinToCSV");
    return testsupport::RunTests();
}
