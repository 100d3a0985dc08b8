// The details dialogs and the About box as laid out: every caption fits its control and no label
// runs into the control beside it, in German and in English. The windows were placed for fonts of
// the widths ours have; a wider font or a longer caption (a translation's, say) shows up here
// before it shows up clipped on the screen.
#include "About.h"
#include "DialogTestSupport.h"
#include "InterfaceLanguage.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"
#include "pdb/PDBClass.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <memory>
#include <vector>

namespace {

std::string Name(const QWidget* widget) {
    return widget->objectName().toStdString();
}

// Controls that hold or frame others may lie under a label; anything else beside it may not.
bool IsContainer(const QWidget* widget) {
    return dynamic_cast<const forms::TBevel*>(widget) ||
           dynamic_cast<const forms::TPanel*>(widget) ||
           dynamic_cast<const forms::TGroupBox*>(widget);
}

void ExpectCaptionsFit(forms::TForm& dialog) {
    SCOPED_TRACE(Name(&dialog));
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (control->objectName().isEmpty())
            continue;
        SCOPED_TRACE(Name(control));
        const QRect parentRect = control->parentWidget()->rect();
        EXPECT_TRUE(parentRect.contains(control->geometry()))
            << "outside its parent " << Name(control->parentWidget());

        if (auto* checkBox = dynamic_cast<forms::TCheckBox*>(control)) {
            QStyleOptionButton option;
            option.initFrom(checkBox);
            const QRect textArea =
                checkBox->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, checkBox);
            // The caption is cut at the control's edge; the spacing after its last letter may go.
            const QRect ink = QFontMetrics(checkBox->font()).tightBoundingRect(checkBox->text());
            EXPECT_LT(textArea.x() + ink.right(), checkBox->width()) << "caption clipped";
        }
        if (auto* button = dynamic_cast<forms::TButton*>(control)) {
            EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8,
                      button->width())
                << "caption clipped";
        }
        if (auto* group = dynamic_cast<forms::TGroupBox*>(control)) {
            // The caption starts 8 pixels in and keeps as far from the right edge.
            EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16,
                      group->width())
                << "caption clipped";
        }
        if (auto* combo = dynamic_cast<forms::TComboBox*>(control)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            // The edit inside keeps 2 pixels free on either side of its text.
            const int room = combo->style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxEditField, combo)
                                 .width() -
                             4;
            for (const std::string& item : combo->Items())
                EXPECT_LE(QFontMetrics(combo->font()).horizontalAdvance(forms::ToQString(item)),
                          room)
                    << item << " clipped";
        }
        if (!dynamic_cast<QLabel*>(control))
            continue;
        for (QWidget* sibling :
             control->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == control || sibling->objectName().isEmpty() || IsContainer(sibling))
                continue;
            EXPECT_FALSE(control->geometry().intersects(sibling->geometry()))
                << "runs into " << Name(sibling);
        }
    }
}

bool IsEditBox(const QWidget* widget) {
    return dynamic_cast<const forms::TEdit*>(widget) ||
           dynamic_cast<const forms::TComboBox*>(widget);
}

// A label naming the edit box to its right on its row ends at least 4 pixels before the box.
void ExpectAirBeforeEdits(forms::TForm& dialog) {
    SCOPED_TRACE(Name(&dialog));
    for (auto* label : dialog.findChildren<QLabel*>()) {
        if (label->objectName().isEmpty())
            continue;
        const QRect l = label->geometry();
        const QWidget* nearest = nullptr;
        for (QWidget* sibling :
             label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QRect e = sibling->geometry();
            if (IsEditBox(sibling) && e.left() > l.left() && e.top() <= l.bottom() &&
                e.bottom() >= l.top() && (!nearest || e.left() < nearest->x()))
                nearest = sibling;
        }
        if (nearest) {
            EXPECT_GE(nearest->x() - (l.right() + 1), 4)
                << Name(label) << " ends at " << l.right() << ", " << Name(nearest) << " begins at "
                << nearest->x();
        }
    }
}

TEST(DialogLayout, LabelsLeaveAirBeforeTheirEdits) {
    guitest::TDetailsDialogs dialogs;
    for (forms::TForm* dialog : dialogs.All())
        ExpectAirBeforeEdits(*dialog);
    const TShowContract& showContract = dialogs.showContract;
    const TShowProject& showProject = dialogs.showProject;

    // The labels that would touch their edits end 4 pixels before them, at their own tops; the
    // edits stay where they are.
    const struct {
        QWidget* label;
        int top;
        QWidget* edit;
        QRect editPlace;
    } moved[] = {
        {showContract.Label3, 47, showContract.UnitsizeEdit, {256, 44, 41, 21}},
        {showProject.Label9, 124, showProject.PlannedTime, {75, 120, 140, 21}},
    };
    for (const auto& m : moved) {
        SCOPED_TRACE(Name(m.label));
        EXPECT_EQ(m.edit->geometry(), m.editPlace);
        EXPECT_EQ(m.label->y(), m.top);
        EXPECT_EQ(m.label->geometry().right() + 1 + 4, m.editPlace.left());
    }
}

TEST(DialogLayout, CaptionsFitAndLabelsKeepClearOfTheirNeighbours) {
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        const TInterfaceLanguage inForce(language);
        guitest::TDetailsDialogs dialogs(language);
        TAbout about;
        std::vector<forms::TForm*> windows = dialogs.All();
        windows.push_back(&about);
        for (forms::TForm* window : windows) {
            ExpectCaptionsFit(*window);
            ExpectAirBeforeEdits(*window);
        }
    }
}

} // namespace
