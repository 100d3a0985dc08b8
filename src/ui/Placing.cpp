/*
 * Lays out labels and names edit boxes by the geometry of their siblings in the same parent.
 * Helpers find three things for a box: the captions to its left whose vertical middle falls within
 * its rows, the nearest label before it, and the title of the group box around it.
 * NameEditsByTheirLabels first sorts the window's controls into unnamed boxes and names already
 * taken, then gives each box its joined row captions, putting the group title in front when that
 * name is empty or taken. LeaveAirBeforeEdits moves each label that reaches into the gap before
 * the edit box to its right.
 */
#include "Placing.h"

#include "forms/Text.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <algorithm>
#include <vector>

namespace placing {

namespace {
constexpr int LabelAir = 4;

// Only line edits and combo boxes count here; plain text edits are added separately in
// NameEditsByTheirLabels, so LeaveAirBeforeEdits never moves a label for them.
bool IsEditBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// The nearest edit box to the right of the label whose rows overlap the label's.
const QWidget* EditRightOf(const QLabel* label) {
    const QRect l = label->geometry();
    const QWidget* nearest = nullptr;
    // A box qualifies when its left edge lies right of the label's left edge, not its right edge,
    // so a box the label already runs into still counts, and that is the case LeaveAirBeforeEdits
    // must find.
    for (const QWidget* sibling :
         label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect e = sibling->geometry();
        if (IsEditBox(sibling) && e.left() > l.left() && e.top() <= l.bottom() &&
            e.bottom() >= l.top() && (!nearest || e.left() < nearest->x()))
            nearest = sibling;
    }
    return nearest;
}
// The caption a sighted user reads beside a box: a label's or a check box's.
QString CaptionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return forms::ToQString(forms::FromLiteralCaption(label->text()));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return forms::ToQString(forms::FromLiteralCaption(button->text()));
    // Any other widget has an empty caption, which both callers treat as no caption at all.
    return {};
}

QString RowCaptions(const QWidget* box) {
    const QRect b = box->geometry();
    std::vector<const QWidget*> row;
    for (const QWidget* sibling :
         box->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect c = sibling->geometry();
        const int middle = c.center().y();
        // A caption is on the row when its right edge is below b.left() + 2, so it may cover the
        // box's first two pixel columns, and its vertical centre lies between the box's top and
        // bottom.
        if (!CaptionOf(sibling).isEmpty() && c.right() < b.left() + 2 && middle >= b.top() &&
            middle <= b.bottom())
            row.push_back(sibling);
    }
    // Sorted by x so the joined name reads left to right, with single spaces between the captions.
    std::sort(row.begin(), row.end(),
              [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    QStringList captions;
    for (const QWidget* caption : row)
        captions.push_back(CaptionOf(caption));
    return captions.join(QLatin1Char(' '));
}

// Same row test as RowCaptions, but only for labels; the label with the greatest x, the one
// closest before the box, wins.
QLabel* NearestLabelBefore(const QWidget* box) {
    const QRect b = box->geometry();
    QLabel* nearest = nullptr;
    for (QLabel* label : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect l = label->geometry();
        if (l.right() < b.left() + 2 && l.center().y() >= b.top() && l.center().y() <= b.bottom() &&
            (!nearest || l.x() > nearest->x()))
            nearest = label;
    }
    return nearest;
}

QString GroupCaption(const QWidget* box) {
    // Walks up the parents until it reaches the window and returns the title of the innermost
    // group box; with none, the result is empty.
    for (const QWidget* w = box->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            return forms::ToQString(forms::FromLiteralCaption(group->title()));
    return {};
}
} // namespace

void NameEditsByTheirLabels(QWidget* window) {
    QSet<QString> taken;
    std::vector<QWidget*> boxes;
    // findChildren searches the whole tree, so controls under a nested top-level widget are
    // skipped by the window() test.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window)
            continue;
        const bool box = IsEditBox(control) || qobject_cast<QPlainTextEdit*>(control);
        // Boxes that already have a name stay out of the list. Captioned controls record their
        // accessible name, or their caption if they have none, so a box cannot take a name that a
        // labelling control already carries.
        if (box && control->accessibleName().isEmpty())
            boxes.push_back(control);
        else if (!CaptionOf(control).isEmpty())
            taken.insert(control->accessibleName().isEmpty() ? CaptionOf(control)
                                                             : control->accessibleName());
    }
    for (QWidget* box : boxes) {
        // Qt reads a combo box's name from its labels (on Linux, where the name is its text):
        // the nearest label before the box on its row becomes its buddy.
        if (QLabel* label = NearestLabelBefore(box))
            label->setBuddy(box);
        QString name = RowCaptions(box);
        const QString group = GroupCaption(box);
        // Example: a box with no captions in the group "Start" is named "Start"; if its row
        // caption "Ende" is already taken, it becomes "Start: Ende". Without a group the empty or
        // taken name stays as it is.
        if ((name.isEmpty() || taken.contains(name)) && !group.isEmpty())
            name = name.isEmpty() ? group : group + QStringLiteral(": ") + name;
        box->setAccessibleName(name);
        // Each name counts as taken at once, so a later box with the same row captions gets the
        // group prefix.
        taken.insert(name);
    }
}

void LeaveAirBeforeEdits(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* edit = EditRightOf(label);
        const int end = edit ? edit->x() - LabelAir : 0;
        // Example: with the box at x=200, end is 196; a label at x=150, 60 wide (right edge 209),
        // moves to x=136 and ends at 195. Labels with no box to their right stay where they are.
        if (edit && label->geometry().right() + 1 > end)
            label->move(end - label->width(), label->y());
    }
}

} // namespace placing
