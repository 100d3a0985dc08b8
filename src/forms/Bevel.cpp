/*
 * Builds a sunken one-pixel box that passes mouse events through and sits beneath its earlier
 * siblings.
 */
#include "Bevel.h"

#include "Control.h"

namespace forms {

TBevel::TBevel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setLineWidth(1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Siblings created later already stack above it, so this lowers it under those made before.
    lower();
    ShowOnVisibleParent(this);
}

} // namespace forms
