// A source cut short in the window: what it holds is shown, and the user is warned once per load
// about the records that are lost.
#include "MainForm.h"
#include "ProgramTestSupport.h"

#include "forms/Application.h"
#include "pdb/PDBClass.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;

class DamagedSourceTest : public testing::Test {
protected:
    TMainForm& Start() {
        form = std::make_unique<TMainForm>();
        forms::RunEventHandler(form->OnCreate);
        return *form;
    }
    Strings Lines(const char* list) const {
        return programtest::Control<forms::TListBox>(*form, list)->Items();
    }

    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    std::unique_ptr<TMainForm> form;
};

TEST_F(DamagedSourceTest, AFileCutShortShowsWhatItHoldsAndWarnsOncePerLoad) {
    programtest::WriteSource(dir.Path());
    const std::string main = dir.File("KovarinDB.pdb");
    // Cut where the last entry (record 7) starts: it and all after it are lost.
    TPDBClass reader;
    ASSERT_EQ(reader.Open(main), TOpenResult::Opened);
    const auto lastStart = static_cast<std::size_t>(reader.GetRecordOffset(7));
    testsupport::WriteFileBytes(main, testsupport::ReadFileBytes(main).substr(0, lastStart));
    testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                programtest::SourceSettings(dir.Path()));

    Start();
    const Strings warning = {"Warning: the file " + main +
                             " is damaged: record 7 starts beyond its end; record 7 and those "
                             "after it read as empty."};
    EXPECT_EQ(scripted.messages.Warnings(), warning);
    EXPECT_TRUE(scripted.messages.Errors().empty());
    EXPECT_EQ(Lines("DisplayList").size(), 2u);
    EXPECT_EQ(Lines("ProjectList").size(), 2u);

    // Converting reads the same file again; the window has told the user already.
    testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                programtest::SourceSettings(dir.Path()) +
                                    "OutPut=" + dir.File("out.csv") + "\n");
    form->Show();
    guitest::Click(programtest::Control<forms::TButton>(*form, "Convert"));
    EXPECT_EQ(scripted.messages.Infos(), Strings{"Converting successful"});
    // No second damage warning; the start's date range leaves out both entries left.
    EXPECT_EQ(scripted.messages.Warnings(),
              (Strings{warning[0], "Warning: no work entry lies between 01.01.1990 and 01.01.1990; "
                                   "the database holds 2 work entries from 04.12.2000 to "
                                   "05.12.2000."}));
    form->close();
}

} // namespace
