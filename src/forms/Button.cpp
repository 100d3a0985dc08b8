#include "Button.h"

#include "Control.h"
#include "Text.h"

#include <QKeyEvent>

namespace forms {

TButton::TButton(QWidget* parent, const std::string& caption) : QPushButton(parent) {
    SetCaption(caption);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunEventHandler(OnClick); });
    ShowOnVisibleParent(this);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    // Qt presses a button by Return only in dialogs, through their default button; the forms'
    // buttons take it wherever they are, as Space.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TButton::SetCaption(const std::string& caption) { setText(LiteralCaption(caption)); }

std::string TButton::Caption() const { return FromLiteralCaption(text()); }

} // namespace forms
