// The choice of the windows' language, and what putting a language in force changes: the
// program's own texts, and Qt's dialogs and buttons, which speak the window's language too.
#include "InterfaceLanguage.h"
#include "GuiTestSupport.h"
#include "PdbBuilder.h"
#include "forms/Forms.h"
#include "sources/IniClass.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Each row gives the settings key, the desktop's languages in order, and the expected choice. Only
// the first desktop entry counts: {"fr-FR", "en"} gives German although English comes second. A
// key must match "English" or "German" exactly, case included, or the desktop decides; "english"
// with a German desktop gives German. A desktop entry needs a language code: "en-Latn-IN" counts
// as English, "english" does not.
TEST(InterfaceLanguage, TheKeyDecidesElseTheDesktopsFirstLanguageElseGerman) {
    const struct {
        const char* key;
        QStringList desktop;
        const char* chosen;
    } cases[] = {
        // No key (or one that names neither language): the desktop's first language.
        {"", {"en-US", "en"}, "English"},
        {"", {"en"}, "English"},
        {"", {"en-GB", "de-DE"}, "English"},
        {"", {"en-Latn-IN"}, "English"},
        {"", {"de-DE", "en-US"}, "German"},
        {"", {"C"}, "German"},
        {"", {"fr-FR", "en"}, "German"},
        {"", {}, "German"},
        {"", {"english"}, "German"}, // no language code
        {"Französisch", {"en-US"}, "English"},
        {"english", {"de-DE"}, "German"},
        // The key, whatever the desktop speaks.
        {"German", {"en-US"}, "German"},
        {"English", {"de-DE"}, "English"},
        {"English", {"C"}, "English"},
    };
    // The failure message names the key and the joined desktop list, so a failing row can be told
    // apart from the other thirteen.
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseInterfaceLanguage(c.key, c.desktop), c.chosen)
            << "key \"" << c.key << "\", desktop " << c.desktop.join(',').toStdString();
    }
}

// The loop writes each language in turn into the same file, so a value left from the round before
// cannot make a round pass.
TEST(InterfaceLanguage, TheSettingsFilesKeyWinsOverAnyDesktop) {
    testsupport::TempDir dir;
    const std::string file = dir.File("KovarinToCSV.ini");
    for (const char* language : {"English", "German"}) {
        testsupport::WriteFileBytes(file, std::string("[Control]\nInterface=") + language + "\n");
        // This overload gets no desktop list, so the result rests on the file's [Control]
        // Interface entry alone.
        EXPECT_EQ(ChooseInterfaceLanguage(TIniClass(file)), language);
    }
}

// The windows' texts and Qt's own, in force while the object lives.
TEST(InterfaceLanguage, PutsTheProgramsAndQtsTranslationsInForceWhileItLives) {
    // Both lookups go through QCoreApplication::translate, so they show which translators are
    // installed at each moment: one for the program's TMainForm context, one for Qt's
    // QPlatformTheme context.
    const auto statistik = [] { return QCoreApplication::translate("TMainForm", "Statistik"); };
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    {
        // Under English the program's German source text is translated, while Qt's button keeps
        // its untranslated source text.
        const TInterfaceLanguage english("English");
        EXPECT_EQ(statistik(), "Statistics");
        EXPECT_EQ(yes(), "&Yes");
    }
    {
        // Under German the program's texts are their own sources, so only Qt's button shows a
        // change.
        const TInterfaceLanguage german("German");
        EXPECT_EQ(statistik(), "Statistik");
        EXPECT_EQ(yes(), "&Ja");
    }
    // With both objects gone, each lookup yields its source text again, so destroying the object
    // removes the translators it installed.
    EXPECT_EQ(statistik(), "Statistik");
    EXPECT_EQ(yes(), "&Yes");
}

// The source text comes first, then its translation; the check under English below shows the
// result does not depend on the language in force.
TEST(InterfaceLanguage, ATextInEveryLanguageIsItsSourceAndEachTranslation) {
    EXPECT_EQ(TextInEveryLanguage("TMainForm", "Hauptschirm"),
              (std::vector<std::string>{"Hauptschirm", "Main"}));
    EXPECT_EQ(TextInEveryLanguage("TMainForm", "Verträge 2"),
              (std::vector<std::string>{"Verträge 2", "Contracts 2"}));
    // Whatever language is in force.
    const TInterfaceLanguage english("English");
    EXPECT_EQ(TextInEveryLanguage("TMainForm", "Projekte"),
              (std::vector<std::string>{"Projekte", "Projects"}));
}

// German pictures keep the bare name; any other language puts "en-" before it.
std::string RenderPath(const std::string& language, const char* name) {
    return (QCoreApplication::applicationDirPath() + "/renders/").toStdString() +
           (language == "German" ? "" : "en-") + name;
}

// The confirmation box and the file dialog as the program shows them, with Qt's buttons and
// titles in the window's language (rendered too, to be checked by eye).
TEST(InterfaceLanguage, QtsDialogsAndButtonsSpeakTheWindowsLanguage) {
    // Each row holds what Qt's own widgets must show in that language; the program passes none of
    // these texts itself.
    const struct {
        const char* language;
        QStringList boxButtons; // Yes, No, Cancel
        QString dialogTitle;
        QString dialogCancel;
        QString saveTitle;
    } cases[] = {
        {"German", {"&Ja", "&Nein", "Abbrechen"}, "Öffnen", "Abbrechen", "Speichern unter"},
        {"English", {"&Yes", "&No", "Cancel"}, "Open", "Cancel", "Save As"},
    };
    // The recorder and the file dialog script are saved, then both set to nullptr, so Confirm and
    // Execute show Qt's real box and dialog. Both are put back after the loop. An ASSERT inside a
    // timer lambda returns from that lambda only.
    platform::TRecordedMessages* recorder = forms::Application->Messages().Recorder();
    forms::TFileDialogScript* script = forms::TOpenDialog::Script();
    forms::Application->Messages().SetRecorder(nullptr);
    forms::TOpenDialog::SetScript(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The object lives for one round, so each language's translations are in force only while
        // its own box and dialogs are shown.
        const TInterfaceLanguage language(c.language);

        QStringList boxButtons;
        // The timer fires only once the modal box's event loop runs, that is, after Confirm has
        // shown the box. The lambda then collects the three button texts, saves a picture and
        // clicks Cancel, which ends Confirm.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
                boxButtons << box->button(button)->text();
            EXPECT_TRUE(forms::SaveSnapshot(*box, RenderPath(c.language, "qt-question-box.png")));
            box->button(QMessageBox::Cancel)->click();
        });
        // Confirm blocks until the lambda clicks Cancel, so boxButtons is filled by the time the
        // next check runs.
        EXPECT_EQ(forms::Application->Messages().Confirm(
                      "Project definitions changed. Would you like to save your changes ?"),
                  platform::TConfirmAnswer::Cancel);
        EXPECT_EQ(boxButtons, c.boxButtons);

        QString title;
        QString cancel;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            // The Cancel button is found by its expected text; if no push button carries it,
            // cancel stays empty and the check after Execute fails.
            for (auto* button : dialog->findChildren<QPushButton*>())
                if (button->text() == c.dialogCancel)
                    cancel = button->text();
            EXPECT_TRUE(forms::SaveSnapshot(*dialog, RenderPath(c.language, "qt-file-dialog.png")));
            // reject closes the dialog as a cancel would, so Execute returns false.
            dialog->reject();
        });
        forms::TOpenDialog open;
        open.Filter = "all files (*.*)|*.*|palm databases (*.pdb)|*.pdb";
        EXPECT_FALSE(open.Execute());
        EXPECT_EQ(title, c.dialogTitle);
        EXPECT_EQ(cancel, c.dialogCancel);

        // The destination's dialog is one for saving.
        QTimer::singleShot(0, [&] {
            // The save dialog is checked for its title only, again from inside its own modal loop.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            dialog->reject();
        });
        forms::TOpenDialog save;
        // With ForSaving set, Execute shows a dialog for saving, whose title differs from the open
        // dialog's.
        save.ForSaving = true;
        EXPECT_FALSE(save.Execute());
        EXPECT_EQ(title, c.saveTitle);
    }
    // Restoring both lets the tests after this one see the recorder and the script again.
    forms::Application->Messages().SetRecorder(recorder);
    forms::TOpenDialog::SetScript(script);
}

} // namespace
