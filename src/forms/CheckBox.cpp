#include "CheckBox.h"

#include "Control.h"
#include "Text.h"

namespace forms {

TCheckBox::TCheckBox(QWidget* parent, const std::string& caption) : QCheckBox(parent) {
    SetCaption(caption);
    // clicked comes from the user only (mouse or keyboard); SetChecked raises the code's changes.
    connect(this, &QCheckBox::clicked, this, [this] { RunEventHandler(OnClick); });
    ShowOnVisibleParent(this);
}

void TCheckBox::SetCaption(const std::string& caption) { setText(LiteralCaption(caption)); }

std::string TCheckBox::Caption() const { return FromLiteralCaption(text()); }

void TCheckBox::SetChecked(bool checked) {
    if (checked == isChecked())
        return;
    setChecked(checked);
    RunRaisedHandler(OnClick);
}

} // namespace forms
