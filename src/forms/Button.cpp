#include "Button.h"

#include "Control.h"
#include "Text.h"

namespace forms {

TButton::TButton(QWidget* parent, const std::string& caption) : QPushButton(parent) {
    SetCaption(caption);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { RunEventHandler(OnClick); });
    ShowOnVisibleParent(this);
}

void TButton::SetCaption(const std::string& caption) { setText(LiteralCaption(caption)); }

std::string TButton::Caption() const { return FromLiteralCaption(text()); }

} // namespace forms
