// The smaller controls: list box, edit, memo, panel, label, button.
#include "GuiTestSupport.h"
#include "forms/Button.h"
#include "forms/Edit.h"
#include "forms/Fonts.h"
#include "forms/Label.h"
#include "forms/ListBox.h"
#include "forms/Memo.h"
#include "forms/Panel.h"

#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Each test gets a shown parent, so controls made on it are visible at once.
class ControlsTest : public testing::Test {
protected:
    ControlsTest() {
        parent.resize(545, 361);
        parent.show();
    }

    guitest::TScripted scripted;
    QWidget parent;
};

TEST(Fonts, WindowsFontsAreTheMetricCompatibleOnes) {
    // Wider fonts would clip the captions of the fixed layouts.
    const QFontInfo sans(forms::SansFont());
    EXPECT_EQ(sans.family(), QStringLiteral("Liberation Sans"));
    // With no arguments, SansFont gives 11 pixels; the two-argument form sets size and bold.
    EXPECT_EQ(sans.pixelSize(), 11);
    const QFontInfo bold(forms::SansFont(19, true));
    EXPECT_EQ(bold.pixelSize(), 19);
    EXPECT_TRUE(bold.bold());
    const QFontInfo fixed(forms::FixedFont());
    EXPECT_EQ(fixed.family(), QStringLiteral("Liberation Mono"));
    EXPECT_TRUE(fixed.fixedPitch());
    // The application's default font resolves to the same sans family.
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(ControlsTest, ListBoxDoubleClickReportsTheLineOrNone) {
    auto* list = new forms::TListBox(&parent);
    list->setGeometry(8, 8, 505, 257);
    list->SetItems({"Vertrag   Start", "-------   -----", "1         01.01.2001"});
    std::vector<int> seen;
    list->OnDblClick = [&] { seen.push_back(list->ItemIndex()); };

    // Below the last line first: nothing selected yet.
    guitest::DoubleClick(list->viewport(), QPoint(20, 200));
    guitest::DoubleClick(list->viewport(), list->ItemRect(2).center());
    // The double-click below the lines reports -1, then the click on the line reports 2.
    EXPECT_EQ(seen, (std::vector<int>{-1, 2}));
}

TEST_F(ControlsTest, ReturnOrSpaceOnALineIsTheKeyboardsDoubleClick) {
    auto* list = new forms::TListBox(&parent);
    list->setGeometry(8, 8, 505, 257);
    list->SetItems({"a", "b", "c"});
    std::vector<int> seen;
    list->OnDblClick = [&] { seen.push_back(list->ItemIndex()); };

    // No line has the focus frame yet: the keys open nothing.
    guitest::Press(list, Qt::Key_Return);
    EXPECT_TRUE(seen.empty());

    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::vector<int> seen;
    } steps[] = {
        {Qt::Key_Down, Qt::NoModifier, {}},
        {Qt::Key_Return, Qt::NoModifier, {0}},
        {Qt::Key_Down, Qt::NoModifier, {0}},
        {Qt::Key_Space, Qt::NoModifier, {0, 1}},
        {Qt::Key_Enter, Qt::KeypadModifier, {0, 1, 1}},
        {Qt::Key_Return, Qt::ShiftModifier, {0, 1, 1}},
        {Qt::Key_Return, Qt::AltModifier, {0, 1, 1}},
    };
    for (const auto& step : steps) {
        guitest::Press(list, step.key, step.modifiers);
        EXPECT_EQ(seen, step.seen) << step.key;
    }
    // A line with the focus frame but not selected is selected first.
    list->clearSelection();
    guitest::Press(list, Qt::Key_Space);
    EXPECT_EQ(seen.back(), 1);
    EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ControlsTest, ListBoxLinesAreFourteenPixelsInAFixedPitchFont) {
    auto* list = new forms::TListBox(&parent);
    list->setGeometry(8, 8, 505, 257);
    list->SetItems({"a", "b"});
    EXPECT_EQ(list->ItemRect(0).height(), forms::TListBox::ItemHeight);
    EXPECT_EQ(list->ItemRect(1).top(), forms::TListBox::ItemHeight);
    EXPECT_TRUE(QFontInfo(list->font()).fixedPitch());
}

// A list of many lines makes only those it shows; reading the list makes each of them.
TEST_F(ControlsTest, ListBoxMakesTheLinesItShows) {
    auto* list = new forms::TListBox(&parent);
    list->setGeometry(8, 8, 505, 257);
    std::set<int> made;
    // SetLines takes a count and a maker called with a line index; made records which indices were
    // asked for.
    list->SetLines(100000, [&](int i) {
        made.insert(i);
        return "line " + std::to_string(i);
    });
    parent.show();
    // The list makes lines while laying out and drawing, which the events and the repaint bring
    // about.
    guitest::ProcessEvents();
    list->repaint();
    ASSERT_FALSE(made.empty());
    // The lines in view, and one that Qt measures for them all.
    EXPECT_LE(made.size(), 257u / forms::TListBox::ItemHeight + 2);
    EXPECT_EQ(list->Count(), 100000);
    EXPECT_EQ(list->Item(99999), "line 99999");

    list->SetItemIndex(99998);
    EXPECT_EQ(list->ItemIndex(), 99998);
    list->SetLines(2, [](int i) { return std::string(1, static_cast<char>('a' + i)); });
    // Replacing the lines drops the selection.
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(list->Items(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ControlsTest, ListBoxItemIndexFollowsCodeAndClearing) {
    forms::TListBox list(&parent);
    list.SetItems({"a", "b", "c"});
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(2);
    list.Clear();
    // Clear removes the selection along with the lines.
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ControlsTest, EditChangeRunsForTypingAndForADifferentTextSetByCode) {
    forms::TEdit edit(&parent);
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.SetText("Projekt A");
    edit.SetText("Projekt A");
    // The second SetText changes nothing, so only the first raises a change.
    EXPECT_EQ(changes, 1);
    guitest::Type(&edit, "x");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(edit.Text(), "Projekt Ax");
}

TEST_F(ControlsTest, EditLengthLimitHoldsForTypingOnly) {
    forms::TEdit edit(&parent);
    edit.SetMaxLength(4);
    guitest::Type(&edit, "EURO$");
    EXPECT_EQ(edit.Text(), "EURO");
    // The limit of 4 holds for typing only; the 12-character text from code is kept whole.
    edit.SetText("123456789012");
    EXPECT_EQ(edit.Text(), "123456789012");

    // Such a text can be shortened key by key, but typing still cannot make it longer.
    edit.setCursorPosition(12);
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&edit, &backspace);
    EXPECT_EQ(edit.Text(), "12345678901");
    guitest::Type(&edit, "x");
    // At 11 characters, still over 4, any typed character is refused.
    EXPECT_EQ(edit.Text(), "12345678901");
    edit.selectAll();
    // Typing over a full selection replaces it, and CHF fits within 4.
    guitest::Type(&edit, "CHF");
    EXPECT_EQ(edit.Text(), "CHF");
}

TEST_F(ControlsTest, ReadOnlyEditIgnoresTyping) {
    forms::TEdit edit(&parent);
    edit.SetText("08:00");
    edit.SetReadOnly(true);
    guitest::Type(&edit, "9");
    EXPECT_EQ(edit.Text(), "08:00");
}

TEST_F(ControlsTest, MemoClearThenAddLineHoldsOnlyThatLine) {
    forms::TMemo memo(&parent);
    memo.AddLine("erste Notiz");
    memo.Clear();
    memo.AddLine("zweite, mit Komma");
    // Clear empties the memo, so only the line added afterwards remains.
    EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"zweite, mit Komma"}));
}

TEST_F(ControlsTest, PanelClickNeedsPressAndReleaseInside) {
    auto* panel = new forms::TPanel(&parent, "15");
    panel->setGeometry(10, 10, 17, 17);
    int clicks = 0;
    panel->OnClick = [&] { ++clicks; };
    guitest::Click(panel);
    EXPECT_EQ(clicks, 1);

    // A press at 5,5 with the release at 40,5, outside the 17-pixel-wide panel, is not a click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(panel, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 5),
                        panel->mapToGlobal(QPointF(40, 5)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(panel, &release);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, LabelSizesItselfToItsCaptionAndFontUnlessTold) {
    auto* label = new forms::TLabel(&parent, "Dateigröße:");
    // The label starts sized to its caption, so its width depends on the text.
    const int width = label->width();
    EXPECT_GT(width, 30);
    // A larger bold font widens the label.
    label->setFont(forms::SansFont(19, true));
    EXPECT_GT(label->width(), width);

    auto* centred = new forms::TLabel(&parent);
    // With auto-size off, the given width of 73 stays even after a caption change.
    centred->SetAutoSize(false);
    centred->setGeometry(164, 20, 73, 17);
    centred->SetCaption("123456 Bytes");
    EXPECT_EQ(centred->width(), 73);
}

TEST_F(ControlsTest, ControlsCreatedOnAVisibleParentAreVisible) {
    auto* button = new forms::TButton(&parent, "Über");
    EXPECT_TRUE(button->isVisible());
    QWidget hidden;
    // Made on a hidden parent, it becomes visible when the parent is shown.
    auto* later = new forms::TButton(&hidden, "Ende");
    hidden.show();
    EXPECT_TRUE(later->isVisible());
}

} // namespace
