/*
 * Keeps an auto-sized label at its size hint whenever the caption, the auto-size flag or the font
 * changes.
 */
#include "Label.h"

#include "Control.h"
#include "Text.h"

#include <QEvent>

namespace forms {

TLabel::TLabel(QWidget* parent, const std::string& caption) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetCaption(caption);
    ShowOnVisibleParent(this);
}

void TLabel::SetCaption(const std::string& caption) {
    setText(ToQString(caption));
    if (autoSize_)
        resize(sizeHint());
}

std::string TLabel::Caption() const { return ToStdString(text()); }

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    if (autoSize_)
        resize(sizeHint());
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new font changes the text's measured size, so an auto-sized label is refitted after the
    // base class has applied the font.
    if (autoSize_ && event->type() == QEvent::FontChange)
        resize(sizeHint());
}

} // namespace forms
