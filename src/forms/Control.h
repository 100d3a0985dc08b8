// What every control of the layer shares: controls are visible from creation, as a form designer
// leaves them. Qt shows children together with a hidden parent, but a control created on a parent
// that is already visible has to be shown by itself.
#pragma once

#include <QWidget>

namespace forms {

inline void ShowOnVisibleParent(QWidget* control) {
    if (control->parentWidget() && control->parentWidget()->isVisible())
        control->show();
}

} // namespace forms
