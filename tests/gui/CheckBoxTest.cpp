/*
 * Checks the OnClick contract of forms::TCheckBox. The handler runs once for each real change of
 * the checked state, whether from a user click or from SetChecked, and does not run for a repeated
 * state or for enabling. It runs inline, so a handler that sets another box sees that box's
 * handler finish first. The single box in the test class records into seen the state each handler
 * run observes. An error thrown by a handler ends the handler whose change raised it, and scripted
 * collects it as a shown error message.
 */
#include "forms/CheckBox.h"
#include "GuiTestSupport.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <vector>

namespace {

class CheckBoxTest : public testing::Test {
protected:
    CheckBoxTest() {
        parent.resize(200, 100);
        // The parent owns the box and deletes it, so the test never does.
        box = new forms::TCheckBox(&parent, "Daten");
        box->setGeometry(8, 8, 97, 17);
        // Reads Checked inside the handler, so seen records the state after the change.
        box->OnClick = [this] { seen.push_back(box->Checked()); };
        parent.show();
    }

    guitest::TScripted scripted;
    QWidget parent;
    forms::TCheckBox* box;
    std::vector<bool> seen; // the state each click handler run saw
};

TEST_F(CheckBoxTest, UserClickTogglesAndRaisesClickOnceWithTheNewState) {
    guitest::Click(box);
    guitest::Click(box);
    // Off, on, off: each run sees the new state.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(box->Checked());
}

TEST_F(CheckBoxTest, CodeSettingADifferentStateRaisesClickTheSameStateNothing) {
    box->SetChecked(true);
    box->SetChecked(true);
    box->SetChecked(false);
    box->SetChecked(false);
    // The repeated calls change nothing, so they raise nothing.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(CheckBoxTest, EnablingAndDisablingKeepsTheStateAndRaisesNothing) {
    box->SetChecked(true);
    seen.clear();
    box->setEnabled(false);
    EXPECT_TRUE(box->Checked());
    box->setEnabled(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(seen.empty());

    // A disabled box still follows the code, and still says so.
    box->setEnabled(false);
    box->SetChecked(false);
    // A disabled box still runs its handler when code changes its state.
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(CheckBoxTest, HandlerSettingAnotherBoxRunsThatBoxsHandlerAtThatPoint) {
    // The coupling of two boxes of one group: unchecking "Daten" unchecks "Kopf".
    auto* header = new forms::TCheckBox(&parent, "Kopf");
    std::vector<std::string> order;
    header->OnClick = [&] { order.push_back(header->Checked() ? "Kopf on" : "Kopf off"); };
    box->OnClick = [&] {
        order.push_back("Daten before");
        if (!box->Checked())
            header->SetChecked(false);
        order.push_back("Daten after");
    };
    box->SetChecked(true);
    header->SetChecked(true);
    order.clear();

    guitest::Click(box);
    // The inner handler runs completely inside the outer one's SetChecked call.
    EXPECT_EQ(order, (std::vector<std::string>{"Daten before", "Kopf off", "Daten after"}));
    EXPECT_FALSE(header->Checked());
}

TEST_F(CheckBoxTest, ErrorOfARaisedHandlerEndsTheHandlerThatChangedTheBox) {
    auto* other = new forms::TCheckBox(&parent, "Kopf");
    other->OnClick = [] { throw platform::EInOutError("Permission denied", "KovarinToCSV.ini"); };
    bool outerFinished = false;
    box->OnClick = [&] {
        other->SetChecked(box->Checked());
        outerFinished = true;
    };

    // The click checks box, its handler checks other, and other's handler throws; the exception
    // leaves the outer handler before outerFinished is set.
    guitest::Click(box);
    EXPECT_FALSE(outerFinished);
    EXPECT_EQ(scripted.messages.Errors().size(), 1u);
    EXPECT_TRUE(other->Checked()); // the state had changed before its handler failed
}

TEST_F(CheckBoxTest, ErrorOfAHandlerRaisedOutsideAnyHandlerIsShown) {
    box->OnClick = [] { throw platform::EConvertError("'x' is not a valid integer value"); };
    box->SetChecked(true);
    EXPECT_EQ(scripted.messages.Errors(),
              (std::vector<std::string>{"'x' is not a valid integer value"}));
    // Outside any handler, the error is shown once and the new state stays.
    EXPECT_TRUE(box->Checked());
}

TEST_F(CheckBoxTest, CaptionIsShownExactlyAsGiven) {
    box->SetCaption("Kopf & Daten");
    EXPECT_EQ(box->Caption(), "Kopf & Daten");
    // The widget text doubles the ampersand, so Qt shows it as a character rather than a shortcut
    // mark; Caption returns the text as it was given.
    EXPECT_EQ(box->text(), QStringLiteral("Kopf && Daten"));
}

} // namespace
