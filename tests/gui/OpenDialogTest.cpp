/*
 * Checks the file dialog wrapper in three ways. First, the pure helpers that turn a pipe-separated
 * list of description and pattern pairs into Qt name filters and pick an extension from one pair.
 * Second, a queued script that answers Execute in place of a dialog and records the settings of
 * each call. Third, the real QFileDialog, driven from a zero-delay timer that fires once the modal
 * dialog runs its own event loop. The real-dialog tests clear the script only around Execute and
 * put the previous one back afterwards, so other tests keep theirs.
 */
#include "forms/OpenDialog.h"
#include "GuiTestSupport.h"
#include "forms/Text.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace {

// Description and pattern alternate, separated by "|", so this holds two pairs; FilterIndex counts
// pairs from 1, so index 2 is the palm databases pair.
const char* const SourceFilter = "all files (*.*)|*.*|palm databases (*.pdb)|*.pdb";

TEST(OpenDialog, FilterPairsBecomeQtFiltersAndAllFilesMatchesNamesWithoutDot) {
    // "*.*" turns into "*" so that names without a dot still match; the description keeps its own
    // bracketed text and the Qt pattern list is appended after it, hence the doubled brackets.
    EXPECT_EQ(forms::QtNameFilters(SourceFilter),
              (QStringList{"all files (*.*) (*)", "palm databases (*.pdb) (*.pdb)"}));
    // A semicolon-separated pattern becomes space-separated Qt patterns inside one pair of
    // brackets.
    EXPECT_EQ(forms::QtNameFilters("texts|*.txt;*.csv"), (QStringList{"texts (*.txt *.csv)"}));
    // An empty filter gives an empty list, not one empty entry.
    EXPECT_TRUE(forms::QtNameFilters("").isEmpty());
}

// Each Execute consumes the next queued answer: a name returns true and sets FileName, while a
// cancel returns false and leaves FileName as it was.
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
    // The second call records the FileName the dialog opened with, which is the one the first
    // answer set.
    EXPECT_EQ(calls[1].FileName, "/home/kovarin/backup/Kovarin.PDB");
}

TEST(OpenDialog, RealDialogStartsOnTheFilterAndFolderAndNamesANewFile) {
    forms::TFileDialogScript* previous = forms::TOpenDialog::Script();
    // With no script, Execute shows a real modal QFileDialog.
    forms::TOpenDialog::SetScript(nullptr);
    const QString folder = QDir::tempPath();

    forms::TOpenDialog dialog;
    dialog.Filter = SourceFilter;
    dialog.FilterIndex = 2;
    dialog.InitialDir = forms::ToStdString(folder);
    dialog.DefaultExt = "csv";
    QString selectedFilter;
    QString directory;
    // A zero-delay timer runs only once the modal dialog's event loop is running, so the active
    // modal widget is the shown dialog; ASSERT_NE here leaves just the lambda.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        selectedFilter = shown->selectedNameFilter();
        directory = shown->directory().absolutePath();
        // The user picks "all files".
        guitest::PickFromList(shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), 0);
        // The name has no extension; the chosen "all files" pair offers none, so DefaultExt "csv"
        // is appended.
        shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("export");
        static_cast<QDialog*>(shown)->accept();
    });
    const bool chosen = dialog.Execute();
    forms::TOpenDialog::SetScript(previous);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(selectedFilter, QStringLiteral("palm databases (*.pdb)"));
    EXPECT_EQ(directory, QDir(folder).absolutePath());
    EXPECT_EQ(dialog.FileName, forms::ToStdString(QDir::toNativeSeparators(
                                   QDir(folder).absoluteFilePath("export.csv"))));
    // Combo row 0 reads back as FilterIndex 1.
    EXPECT_EQ(dialog.FilterIndex, 1);
}

TEST(OpenDialog, ATypedNameGetsTheChosenFiltersExtension) {
    const std::string filter = "all files (*.*)|*.*|plain text (*.txt)|*.txt|"
                               "Excel-Arbeitsmappe (*.xlsx)|*.xlsx|texts|*.csv;*.txt|odd|*.c*";
    const struct {
        int index;
        const char* expected;
    } cases[] = {{1, "csv"}, {2, "txt"}, {3, "xlsx"}, {4, "csv"}, {5, "csv"}, {0, "csv"}, {9, "csv"}};
    for (const auto& c : cases)
        EXPECT_EQ(forms::FilterExtension(filter, c.index, "csv"), c.expected) << c.index;
}

TEST(OpenDialog, TheSaveDialogReplacesTheNameAndAddsTheWorkbooksExtension) {
    forms::TFileDialogScript* previous = forms::TOpenDialog::Script();
    forms::TOpenDialog::SetScript(nullptr);
    const QString folder = QDir::tempPath();
    const std::string filter = "all files (*.*)|*.*|comma seperated files (*.csv)|*.csv|"
                               "Excel-Arbeitsmappe (*.xlsx)|*.xlsx";
    forms::TOpenDialog dialog;
    dialog.Filter = filter;
    dialog.FileName = forms::ToStdString(
        QDir::toNativeSeparators(QDir(folder).absoluteFilePath("old-export.csv")));
    // ForSaving opens the dialog in save mode.
    dialog.ForSaving = true;
    // Starts as AcceptOpen so the check fails if the timer never ran.
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        mode = shown->acceptMode();
        // After the dialog has set up its name field, as the user meets it.
        QTimer::singleShot(0, [&, shown] {
            guitest::PickFromList(shown->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")), 2);
            auto* name = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            // The typed name replaces the preset old-export.csv; row 2 is the xlsx pair, so the
            // result is range.xlsx and FilterIndex is 2 + 1 = 3.
            guitest::Type(name, "range");
            static_cast<QDialog*>(shown)->accept();
        });
    });
    const bool chosen = dialog.Execute();
    forms::TOpenDialog::SetScript(previous);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(mode, QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.FileName, forms::ToStdString(QDir::toNativeSeparators(
                                   QDir(folder).absoluteFilePath("range.xlsx"))));
    EXPECT_EQ(dialog.FilterIndex, 3);
}

} // namespace
