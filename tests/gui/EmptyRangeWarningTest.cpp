// The window's first "Konvertiere" with the start's date range (a single day in 1990) writes no
// entry: the user is warned in a box of its own once the file is written, then told of success.
#include "MainForm.h"
#include "ProgramTestSupport.h"

#include "forms/Application.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(EmptyRangeWarningTest, TheWarningBoxComesAfterTheFileAndBeforeTheSuccessBox) {
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    programtest::WriteSource(dir.Path());
    const std::string destination = dir.File("out.csv");
    testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                programtest::SourceSettings(dir.Path()) +
                                    "OutPut=" + destination + "\n");
    TMainForm form;
    forms::RunEventHandler(form.OnCreate);
    form.Show();
    guitest::Click(programtest::Control<forms::TButton>(form, "Convert"));

    using Kind = platform::TRecordedMessages::Kind;
    const std::vector<platform::TRecordedMessages::Entry> expected = {
        {Kind::Warning, "Warning: no work entry lies between 01.01.1990 and 01.01.1990; the "
                        "database holds 3 work entries from 04.12.2000 to 10.01.2001."},
        {Kind::Info, "Converting successful"}};
    EXPECT_EQ(scripted.messages.Log(), expected);
    EXPECT_TRUE(std::filesystem::exists(destination));
    form.close();
}

} // namespace
