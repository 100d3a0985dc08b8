/*
 * Checks forms::TComboBox, an editable combo whose OnChange runs only for the user: once per pick
 * from the list and once per typed key. Changes made by code, such as setting the index or text,
 * adding items or clearing, run nothing. Typed text never selects an item, even when it equals
 * one, so ItemIndex stays -1 and Enter adds no item. The test class's combo holds three items and
 * records into seen the index and text that each OnChange run observes.
 */
#include "forms/ComboBox.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

namespace {

// One OnChange observation; the defaulted equality lets whole vectors of them be compared in
// EXPECT_EQ.
struct TSeen {
    int index;
    std::string text;
    bool operator==(const TSeen&) const = default;
};

class ComboBoxTest : public testing::Test {
protected:
    ComboBoxTest() {
        parent.resize(200, 100);
        // Owned by the parent, which deletes it.
        combo = new forms::TComboBox(&parent);
        combo->setGeometry(8, 8, 93, 21);
        combo->SetItems({"nie", "Montagsende", "Jahresende"});
        combo->OnChange = [this] { seen.push_back({combo->ItemIndex(), combo->Text()}); };
        parent.show();
    }

    guitest::TScripted scripted;
    QWidget parent;
    forms::TComboBox* combo;
    std::vector<TSeen> seen;
};

TEST_F(ComboBoxTest, StartsWithoutSelectionAndItemsInOrder) {
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->Items(), (std::vector<std::string>{"nie", "Montagsende", "Jahresende"}));
}

TEST_F(ComboBoxTest, PickFromTheListRaisesChangeWithTheItemSelected) {
    guitest::PickFromList(combo, 2);
    // One change per pick, with the index already set, and the popup is closed afterwards.
    EXPECT_EQ(seen, (std::vector<TSeen>{{2, "Jahresende"}}));
    EXPECT_FALSE(combo->view()->isVisible());
}

TEST_F(ComboBoxTest, TypingRaisesChangePerKeyAndLeavesNoItemSelected) {
    guitest::PickFromList(combo, 1);
    seen.clear();
    combo->lineEdit()->selectAll();
    guitest::Type(combo, "ab");
    // Each key raises one change. Once the selection is replaced, the index is -1 from the first
    // letter on.
    EXPECT_EQ(seen, (std::vector<TSeen>{{-1, "a"}, {-1, "ab"}}));
    EXPECT_EQ(combo->Text(), "ab");
    EXPECT_EQ(combo->Items().size(), 3u);
}

TEST_F(ComboBoxTest, TypingAtTheEndOfAnItemsTextKeepsTheCursorThere) {
    guitest::PickFromList(combo, 0);
    // end(false) moves the cursor to the end without selecting, so x is appended rather than
    // replacing nie.
    combo->lineEdit()->end(false);
    guitest::Type(combo, "x");
    EXPECT_EQ(combo->Text(), "niex");
    // Cursor 4 is after niex, so further typing continues at the end.
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 4);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, CodeChangesRaiseNothing) {
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->Text(), "Montagsende");
    combo->SetText("03.12.2000");
    // Text set by code clears the index.
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "03.12.2000");
    combo->SetText("nie"); // an item's text, still no item selected
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(-1);
    EXPECT_EQ(combo->Text(), "");
    combo->AddItem("Monatsanfang");
    combo->Clear();
    EXPECT_TRUE(seen.empty());
}

TEST_F(ComboBoxTest, AddingItemsKeepsIndexAndText) {
    forms::TComboBox empty(&parent);
    empty.SetText("2045");
    // Adding items to a box with no selection keeps the text already there.
    empty.AddItem("1990");
    empty.AddItem("1991");
    EXPECT_EQ(empty.ItemIndex(), -1);
    EXPECT_EQ(empty.Text(), "2045");

    combo->SetItemIndex(1);
    combo->AddItem("Monatsanfang");
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Montagsende");
}

TEST_F(ComboBoxTest, ClearEmptiesListAndText) {
    combo->SetItemIndex(0);
    combo->Clear();
    EXPECT_TRUE(combo->Items().empty());
    EXPECT_EQ(combo->Text(), "");
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ComboBoxTest, EndingTheEditOnAnItemsTextPicksNothing) {
    // Enter, and leaving the box: typed text is never a pick, even when it equals an item.
    for (const bool enter : {true, false}) {
        SCOPED_TRACE(enter ? "Enter" : "leaving");
        // Each pass starts empty, so the typed text is exactly the item's text.
        combo->SetText("");
        combo->setFocus();
        guitest::Type(combo, "Jahresende");
        // Cleared after typing, so only the end of the edit is checked.
        seen.clear();
        if (enter) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(combo->lineEdit(), &key);
        } else {
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(combo->lineEdit(), &out);
        }
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(combo->ItemIndex(), -1);
        EXPECT_EQ(combo->Text(), "Jahresende");
    }
}

TEST_F(ComboBoxTest, EnterOnTypedTextAddsNoItem) {
    guitest::Type(combo, "neu");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Sent to the combo itself, where a plain QComboBox would insert the typed text on Return;
    // here the count stays 3.
    QApplication::sendEvent(combo, &enter);
    EXPECT_EQ(combo->Items().size(), 3u);
}

// A text wider than the box shows its beginning, whether code picked an item or set the text.
TEST_F(ComboBoxTest, ATextSetByCodeShowsItsBeginning) {
    combo->SetItems({"nie", "Monatsanfang und noch mehr"});
    combo->SetItemIndex(1);
    // Cursor 0 shows the start of a text wider than the 93-pixel box.
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    combo->SetText("letzte Projektarbeit im Jahr");
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
}

} // namespace
