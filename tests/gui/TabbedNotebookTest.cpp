/*
 * These tests build a notebook of five German pages in a fixed-size parent. `OnClick` records the
 * page that is active whenever it fires. They check that page lookup by caption ignores case and
 * needs the whole caption. Turning pages from code does not fire `OnClick`, while a user's click
 * on a tab fires it after the page has turned. Each page is large enough for controls placed in
 * page coordinates.
 */
#include "forms/TabbedNotebook.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <QTabBar>
#include <QWidget>

namespace {

class TabbedNotebookTest : public testing::Test {
protected:
    TabbedNotebookTest() {
        parent.resize(545, 361);
        // The notebook is a Qt child of `parent`, which deletes it, so the raw pointer needs no
        // delete.
        notebook = new forms::TTabbedNotebook(&parent);
        notebook->setGeometry(8, 8, 529, 345);
        for (const char* caption :
             {"Hauptschirm", "Export-Optionen", "Verträge", "Einträge", "Projekte"})
            notebook->AddPage(caption);
        // The handler reads `ActivePage` at call time, so `clickedOn` shows whether the page had
        // already turned.
        notebook->OnClick = [this] { clickedOn.push_back(notebook->ActivePage()); };
        parent.show();
    }

    guitest::TScripted scripted;
    QWidget parent;
    forms::TTabbedNotebook* notebook;
    std::vector<std::string> clickedOn;
};

TEST_F(TabbedNotebookTest, FindsPagesWithoutRegardToCase) {
    struct {
        const char* caption;
        int index;
    } cases[] = {{"Einträge", 3}, {"EINTRÄGE", 3}, {"einträge", 3}, {"hauptschirm", 0},
                 {"Main", -1},    {"Eintr", -1},   {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(notebook->PageIndexOf(c.caption), c.index) << c.caption;
        EXPECT_EQ(notebook->Page(c.caption), c.index < 0 ? nullptr : notebook->widget(c.index))
            << c.caption;
    }
}

TEST_F(TabbedNotebookTest, CodeTurnsPagesByCaptionWithoutRaisingClick) {
    EXPECT_TRUE(notebook->SetActivePage("export-optionen"));
    EXPECT_EQ(notebook->ActivePage(), "Export-Optionen");
    // A caption of no page returns false and leaves page 1 active.
    EXPECT_FALSE(notebook->SetActivePage("Contracts 1"));
    EXPECT_EQ(notebook->PageIndex(), 1);
    notebook->SetPageIndex(4);
    EXPECT_EQ(notebook->ActivePage(), "Projekte");
    EXPECT_TRUE(clickedOn.empty());
}

TEST_F(TabbedNotebookTest, UserTurningAPageRaisesClickWithThatPageActive) {
    QTabBar* tabs = notebook->tabBar();
    guitest::Click(tabs, tabs->tabRect(3).center());
    guitest::Click(tabs, tabs->tabRect(0).center());
    EXPECT_EQ(clickedOn, (std::vector<std::string>{"Einträge", "Hauptschirm"}));
}

TEST_F(TabbedNotebookTest, PagesHoldControlsAtTheirOwnCoordinates) {
    QWidget* page = notebook->Page("Verträge");
    auto* child = new QWidget(page);
    child->setGeometry(8, 8, 505, 257);
    EXPECT_EQ(child->parentWidget(), page);
    // 276 + 33 = 309: the page must reach at least the bottom edge of that row.
    EXPECT_GE(page->height(), 276 + 33); // the bottom row of buttons fits
    EXPECT_GE(page->width(), 424 + 89);
}

} // namespace
