#include "forms/OpenDialog.h"
#include "GuiTestSupport.h"
#include "forms/Text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

const char* const SourceFilter = "all files (*.*)|*.*|palm databases (*.pdb)|*.pdb";

TEST(OpenDialog, FilterPairsBecomeQtFiltersAndAllFilesMatchesNamesWithoutDot) {
    EXPECT_EQ(forms::QtNameFilters(SourceFilter),
              (QStringList{"all files (*.*) (*)", "palm databases (*.pdb) (*.pdb)"}));
    EXPECT_EQ(forms::QtNameFilters("texts|*.txt;*.csv"), (QStringList{"texts (*.txt *.csv)"}));
    EXPECT_TRUE(forms::QtNameFilters("").isEmpty());
}

TEST(OpenDialog, ScriptAnswersInTurnAndRecordsTheDialogsSettings) {
    guitest::TScripted scripted;
    scripted.fileDialogs.QueueFileName("/home/kovarin/backup/Kovarin.PDB");
    scripted.fileDialogs.QueueCancel();

    forms::TOpenDialog dialog;
    dialog.Filter = SourceFilter;
    dialog.FilterIndex = 2;
    dialog.InitialDir = "/home/kovarin/";
    dialog.DefaultExt = "pdb";
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/home/kovarin/backup/Kovarin.PDB");
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/home/kovarin/backup/Kovarin.PDB");
    EXPECT_FALSE(dialog.Execute()); // an empty script cancels

    const auto& calls = scripted.fileDialogs.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].InitialDir, "/home/kovarin/");
    EXPECT_EQ(calls[0].FilterIndex, 2);
    EXPECT_EQ(calls[0].DefaultExt, "pdb");
    EXPECT_EQ(calls[1].FileName, "/home/kovarin/backup/Kovarin.PDB");
}

TEST(OpenDialog, RealDialogStartsOnTheFilterAndFolderAndNamesANewFile) {
    forms::TFileDialogScript* previous = forms::TOpenDialog::Script();
    forms::TOpenDialog::SetScript(nullptr);
    const QString folder = QDir::tempPath();

    forms::TOpenDialog dialog;
    dialog.Filter = SourceFilter;
    dialog.FilterIndex = 2;
    dialog.InitialDir = forms::ToStdString(folder);
    dialog.DefaultExt = "csv";
    QString selectedFilter;
    QString directory;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        selectedFilter = shown->selectedNameFilter();
        directory = shown->directory().absolutePath();
        shown->selectNameFilter(
            forms::QtNameFilters(SourceFilter)[0]); // the user picks "all files"
        shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("export");
        static_cast<QDialog*>(shown)->accept();
    });
    const bool chosen = dialog.Execute();
    forms::TOpenDialog::SetScript(previous);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(selectedFilter, QStringLiteral("palm databases (*.pdb)"));
    EXPECT_EQ(directory, QDir(folder).absolutePath());
    EXPECT_EQ(dialog.FileName, forms::ToStdString(QDir(folder).absoluteFilePath("export.csv")));
    EXPECT_EQ(dialog.FilterIndex, 1);
}

} // namespace
