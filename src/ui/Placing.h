// Creates a window's controls the way a form designer leaves them: named after their purpose (the
// name tests and the windows look them up by) and at a fixed place in their parent.
#pragma once

#include "forms/Edit.h"
#include "forms/Label.h"

#include <QLatin1String>
#include <QWidget>
#include <string>
#include <utility>

namespace placing {

// A control at left, top with the given size; the remaining arguments go to its constructor.
template <class TControl, class... Args>
TControl* Place(QWidget* parent, const char* name, int left, int top, int width, int height,
                Args&&... args) {
    auto* control = new TControl(parent, std::forward<Args>(args)...);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A label sizes itself to its caption from its top-left corner.
inline forms::TLabel* PlaceLabel(QWidget* parent, const char* name, int left, int top,
                                 const std::string& caption) {
    auto* label = new forms::TLabel(parent, caption);
    label->setObjectName(QLatin1String(name));
    label->move(left, top);
    return label;
}

inline forms::TEdit* PlaceEdit(QWidget* parent, const char* name, int left, int top, int width,
                               int height, int maxLength = 0) {
    auto* edit = Place<forms::TEdit>(parent, name, left, top, width, height);
    if (maxLength > 0)
        edit->SetMaxLength(maxLength);
    return edit;
}

// Captions in our fonts can come out wider than the design's places allowed for. Every label of
// the window that would end closer than 4 pixels to the edit box to its right on its row moves
// left to end 4 pixels before the box, at its own top; the boxes keep their places. Run once the
// window's controls are all placed.
void LeaveAirBeforeEdits(QWidget* window);

// Names each edit, combo and memo box of the window for a screen reader after the captions to
// its left on its row (labels and check boxes, left to right), as a sighted user reads it: "Start:",
// "Überstd. kappen: nach". Where that name is already another control's (the check box that
// labels a daily time, say), or nothing labels the box, the name of its group comes first or
// stands alone. Boxes named already keep their names. Run once the controls are all placed.
void NameEditsByTheirLabels(QWidget* window);

} // namespace placing
