#include "Placing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace placing {

namespace {
constexpr int LabelAir = 4;

bool IsEditBox(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// The nearest edit box to the right of the label whose rows overlap the label's.
const QWidget* EditRightOf(const QLabel* label) {
    const QRect l = label->geometry();
    const QWidget* nearest = nullptr;
    for (const QWidget* sibling :
         label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect e = sibling->geometry();
        if (IsEditBox(sibling) && e.left() > l.left() && e.top() <= l.bottom() &&
            e.bottom() >= l.top() && (!nearest || e.left() < nearest->x()))
            nearest = sibling;
    }
    return nearest;
}
} // namespace

void LeaveAirBeforeEdits(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* edit = EditRightOf(label);
        const int end = edit ? edit->x() - LabelAir : 0;
        if (edit && label->geometry().right() + 1 > end)
            label->move(end - label->width(), label->y());
    }
}

} // namespace placing
