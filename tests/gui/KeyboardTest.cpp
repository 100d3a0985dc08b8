// The windows by keyboard alone: the keys a dialog answers wherever the focus is.
#include "About.h"
#include "DialogTestSupport.h"
#include "InterfaceLanguage.h"
#include "ProgramTestSupport.h"
#include "forms/PathButton.h"
#include "MainForm.h"
#include "forms/TabbedNotebook.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>
#include <QPushButton>
#include <QTabBar>
#include <map>
#include <string>
#include <vector>

namespace {

// Each case shows a dialog, hooks every push button's clicked signal to record its object name,
// puts the focus on the named control or on the first one Tab would reach, presses the key, then
// checks which button fired and whether the dialog closed.
TEST(Keyboard, EscapeAndReturnPressTheDialogsButtonsWhereverTheFocusIs) {
    guitest::TDetailsDialogs dialogs;
    TAbout about;
    guitest::TElsewhere elsewhere;
    const struct {
        const char* what;
        forms::TForm* dialog;
        const char* focus; // a control's name; empty for the first control in the Tab order
        int key;
        const char* pressed; // the button pressed; empty for none
    } cases[] = {
        {"About, Escape", &about, "", Qt::Key_Escape, "Close"},
        {"About, Return", &about, "", Qt::Key_Return, "Close"},
        {"entry, Escape", &dialogs.showRecord, "", Qt::Key_Escape, "OK"},
        {"entry, Return in an edit", &dialogs.showRecord, "StartTime", Qt::Key_Return, "OK"},
        {"contract, Escape", &dialogs.showContract, "", Qt::Key_Escape, "OK"},
        {"contract, keypad Enter", &dialogs.showContract, "", Qt::Key_Enter, "OK"},
        {"project, Escape cancels", &dialogs.showProject, "", Qt::Key_Escape, "CancelButton"},
        {"project, Return on Abbruch presses it", &dialogs.showProject, "CancelButton",
         Qt::Key_Return, "CancelButton"},
        {"project, Return elsewhere is OK", &dialogs.showProject, "", Qt::Key_Return, "OK"},
        {"project, Space on Abbruch", &dialogs.showProject, "CancelButton", Qt::Key_Space,
         "CancelButton"},
        {"project, another key", &dialogs.showProject, "", Qt::Key_F5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        guitest::SwitchTo(*c.dialog, elsewhere);
        std::vector<std::string> pressed;
        // The connections use c.dialog as their context object, so the disconnect below can remove
        // them all by that object.
        for (QPushButton* button : c.dialog->findChildren<QPushButton*>())
            QObject::connect(button, &QPushButton::clicked, c.dialog,
                             [&pressed, button] { pressed.push_back(button->objectName().toStdString()); });
        // An empty name skips the lookup. A name that finds no control also leaves focus null, and
        // the assertion below then reports the name.
        QWidget* focus = *c.focus ? c.dialog->findChild<QWidget*>(c.focus) : nullptr;
        if (!focus) {
            // The assertion passes only when no name was given; then the walk along the focus
            // chain begins.
            ASSERT_EQ(*c.focus, '\0') << "no control named " << c.focus;
            // The walk starts at the dialog and stops at the first widget that takes Tab focus,
            // the control Tab would reach first. It has no bound, so each dialog must hold at
            // least one such control.
            focus = c.dialog->nextInFocusChain();
            while (!(focus->focusPolicy() & Qt::TabFocus))
                focus = focus->nextInFocusChain();
        }
        // TabFocusReason gives the control focus as a Tab press would, so it behaves as under
        // keyboard use.
        focus->setFocus(Qt::TabFocusReason);
        guitest::Press(focus, c.key);
        // At most one press is expected: a key that clicks two buttons, or one button twice, fails
        // the comparison.
        EXPECT_EQ(pressed, *c.pressed ? std::vector<std::string>{c.pressed}
                                      : std::vector<std::string>{});
        // The dialog stays visible exactly when no button was pressed, so every press here also
        // closes its dialog.
        EXPECT_EQ(c.dialog->isVisible(), !*c.pressed);
        for (QPushButton* button : c.dialog->findChildren<QPushButton*>())
            QObject::disconnect(button, &QPushButton::clicked, c.dialog, nullptr);
        c.dialog->hide();
    }
}

// Each dialog must mark exactly one button as default, the one Return presses in the test above.
TEST(Keyboard, EachDialogShowsItsDefaultButton) {
    guitest::TDetailsDialogs dialogs;
    TAbout about;
    const std::pair<forms::TForm*, const char*> defaults[] = {
        {&about, "Close"},
        {&dialogs.showRecord, "OK"},
        {&dialogs.showContract, "OK"},
        {&dialogs.showProject, "OK"},
    };
    for (const auto& [dialog, name] : defaults) {
        std::vector<std::string> marked;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->isDefault())
                marked.push_back(button->objectName().toStdString());
        // Comparing with a one-name vector fails both when no button is marked and when several
        // are.
        EXPECT_EQ(marked, std::vector<std::string>{name}) << dialog->windowTitle().toStdString();
    }
}

// In both languages, every button except the path buttons and every notebook tab must carry a
// mnemonic letter, and no two controls of a window may share one.
TEST(Keyboard, ButtonsAndPageTabsHaveMnemonicsNoOtherControlOfTheWindowShares) {
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        // The language is put in force before the program is built, so its windows get that
        // language's captions.
        const TInterfaceLanguage inForce(language);
        const programtest::TProgramInFolder program;
        for (forms::TForm* window : programtest::AllWindows(program.windows)) {
            SCOPED_TRACE(window->Caption());
            // Letter to the caption that has it.
            std::map<QString, std::string> letters;
            // take reads the letter from the text Qt shows, checks that this text reads back as
            // the stored caption through FromLiteralCaption, and records the letter with "button "
            // or "tab " before the caption.
            const auto take = [&](const QString& text, const std::string& caption, bool button) {
                const QString letter = QKeySequence::mnemonic(text).toString();
                // An ASSERT inside the lambda returns from take only, so the remaining controls
                // are still checked.
                ASSERT_FALSE(letter.isEmpty()) << caption;
                // The caption itself stays as it is.
                EXPECT_EQ(forms::FromLiteralCaption(text), caption);
                // emplace leaves an existing entry alone and reports fresh as false, so earlier
                // names the control that took the letter first.
                const auto [earlier, fresh] = letters.emplace(letter, (button ? "button " : "tab ") + caption);
                // A repeated letter passes only for two buttons with the same caption, such as the
                // main window's several "Ende" buttons; a tab never shares its letter, not even
                // with a tab of the same caption.
                EXPECT_TRUE(fresh || (button && earlier->second == "button " + caption))
                    << letter.toStdString() << " for " << caption << " and " << earlier->second;
            };
            for (forms::TButton* button : window->findChildren<forms::TButton*>())
                if (!dynamic_cast<forms::TPathButton*>(button))
                    take(button->text(), button->Caption(), true);
            // Pages()[tab] is the page's stored caption, while tabText is the text shown with its
            // mnemonic marker.
            for (forms::TTabbedNotebook* notebook : window->findChildren<forms::TTabbedNotebook*>())
                for (int tab = 0; tab < notebook->count(); ++tab)
                    take(notebook->tabText(tab), notebook->Pages()[tab], false);
        }
    }
}

// The main window as the program shows it, on the export options page with the last field page
// in front.
class KeyboardMainWindow : public testing::Test {
protected:
    // The members, the window among them, are built before this body runs, in the temporary folder
    // that current makes the working folder. The settings file is written after that and before
    // OnCreate runs, and the pages these tests expect come from it.
    KeyboardMainWindow() {
        testsupport::WriteFileBytes(dir.File("KovarinToCSV.ini"),
                                    "[Control]\nActivePage=Export-Optionen\nActiveFieldPage=Projekte 2\n");
        forms::RunEventHandler(form->OnCreate);
        form->Show();
        // Keyboard focus and the window's shortcuts need the window active, so the constructor
        // waits for that.
        guitest::WaitFor([&] { return form->isActiveWindow(); });
    }

    // What a screen reader says for the focused control, or its name.
    std::string Focused() const {
        // The order of tries: accessible name, then a button's or check box's caption, then the
        // object name; "(none)" when nothing in the window has focus.
        QWidget* focus = form->focusWidget();
        if (!focus)
            return "(none)";
        if (!focus->accessibleName().isEmpty())
            return focus->accessibleName().toStdString();
        if (auto* button = dynamic_cast<forms::TButton*>(focus))
            return button->Caption();
        if (auto* box = dynamic_cast<forms::TCheckBox*>(focus))
            return box->Caption();
        return focus->objectName().toStdString();
    }

    // The declaration order matters: dir exists before current uses its path, and in destruction
    // the window goes first, then the working folder is restored, then the folder is removed.
    testsupport::TempDir dir;
    testsupport::ScopedCurrentDirectory current{dir.Path()};
    guitest::TScripted scripted;
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
};

TEST_F(KeyboardMainWindow, TheFocusIsVisibleFromTheStartOnTheFirstControlOfThePage) {
    // Qt sets WA_KeyboardFocusChange once focus has moved by keyboard, and styles draw the focus
    // frame under it; here it must be set before any key was pressed.
    EXPECT_TRUE(form->testAttribute(Qt::WA_KeyboardFocusChange));
    // The first control of the export options page is the start date selector, known by its
    // accessible name.
    EXPECT_EQ(Focused(), "Von: 01.01.1990");

    TAbout about;
    about.Show();
    ASSERT_TRUE(guitest::WaitFor([&] { return about.isActiveWindow(); }));
    EXPECT_TRUE(about.testAttribute(Qt::WA_KeyboardFocusChange));
    // In the About box the focus starts on its Close button.
    EXPECT_EQ(about.focusWidget(), about.Close);
}

TEST_F(KeyboardMainWindow, TabFollowsTheExportPageAsItReads) {
    // The Tab order as the page reads: the date fields, then the field notebook's tab bar (found
    // by its object name because it has neither an accessible name nor a caption), then the boxes
    // of the page in front, "Projekte 2", then the group boxes and "Ende".
    const std::vector<std::string> expected = {
        "Von: 01.01.1990", "Von: Monat", "Von: Jahr", "Bis: 01.01.1990", "Bis: Monat", "Bis: Jahr",
        "qt_tabwidget_tabbar", "Startkosten", "Fixkosten pro Eintrag", "Größe Einheit",
        "Fixkosten Arbeitstag", "Var. Kosten pro Einheit", "Fixkosten pro Tag",
        "Seperat berechnen", "Verträge: Kopf", "Verträge: Daten", "Verträge: Horizontal",
        "Projekte: Kopf", "Projekte: Daten", "Einträge: Kopf", "Einträge: Daten", "Ende"};
    // The first entry is where the focus starts; each Tab adds one more, so expected.size() - 1
    // presses fill the list.
    std::vector<std::string> seen{Focused()};
    for (std::size_t i = 1; i < expected.size(); ++i) {
        // The key goes to whichever widget has focus now, since each press moves it.
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        seen.push_back(Focused());
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(KeyboardMainWindow, CtrlTabTurnsTheMainPagesWhereverTheFocusIs) {
    // TPage is the main notebook, ExportFieldSelection the field notebook nested on its export
    // page.
    auto* pages = form->findChild<forms::TTabbedNotebook*>(QStringLiteral("TPage"));
    auto* fields = form->findChild<forms::TTabbedNotebook*>(QStringLiteral("ExportFieldSelection"));
    ASSERT_TRUE(pages && fields);
    // The main window's shortcuts need it active.
    ASSERT_TRUE(form->isActiveWindow());
    // In the field pages' notebook.
    fields->tabBar()->setFocus(Qt::TabFocusReason);
    // Ctrl+Tab pressed inside the field notebook turns the main notebook, and the field notebook's
    // page stays as it was.
    QTest::keyClick(form->focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->ActivePage(), "Verträge");
    EXPECT_EQ(fields->ActivePage(), "Projekte 2");
    // Ctrl+Shift+Tab arrives as Backtab and turns back to the export page.
    QTest::keyClick(form->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->ActivePage(), "Export-Optionen");
    // From the first page back to the last.
    QTest::keyClick(form->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    // Two more turns back: first to the first page, "Hauptschirm", then round to the last page,
    // "Projekte".
    QTest::keyClick(form->focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->ActivePage(), "Projekte");
    // The page turned is the one stored, as after a click on its tab.
    form->close();
    // Reading the file after close shows that a turn by keyboard stores the page as a click on its
    // tab does.
    EXPECT_EQ(platform::TIniFile(dir.File("KovarinToCSV.ini")).ReadString("Control", "ActivePage", ""),
              "Projekte");
}

} // namespace
