// The window writes a workbook when its destination ends in ".xlsx", the classic text otherwise.
#include "MainForm.h"
#include "ProgramTestSupport.h"

#include "forms/Application.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkbookExport, TheDestinationsNamePicksTheFormat) {
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    programtest::WriteSource(dir.Path());
    for (const char* name : {"out.xlsx", "OUT.XLSX", "out.csv"}) {
        testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                    programtest::SourceSettings(dir.Path()) +
                                        "OutPut=" + dir.File(name) + "\n");
        TMainForm form;
        forms::RunEventHandler(form.OnCreate);
        form.Show();
        guitest::Click(programtest::Control<forms::TButton>(form, "Convert"));
        form.close();
        const std::string written = testsupport::ReadFileBytes(dir.File(name));
        // A workbook is a zip archive; the classic text begins with the contract header.
        const bool workbook = std::string(name).find("xlsx") != std::string::npos ||
                              std::string(name).find("XLSX") != std::string::npos;
        EXPECT_EQ(written.substr(0, 2) == "PK", workbook) << name;
        // The three groups' sheets and the hours summary's after them.
        if (workbook)
            EXPECT_NE(written.find("xl/worksheets/sheet4.xml"), std::string::npos) << name;
        else
            EXPECT_EQ(written.substr(0, 10), "Startdatum") << name;
    }
    EXPECT_EQ(scripted.messages.Infos(), (std::vector<std::string>(3, "Converting successful")));
    EXPECT_TRUE(scripted.messages.Errors().empty());
}

} // namespace
