#include "Edit.h"

#include "Control.h"
#include "Text.h"

#include <QValidator>

namespace forms {

namespace {
// QLineEdit's own limit would also cut texts set by code; a validator only checks typing.
class TLengthValidator : public QValidator {
public:
    TLengthValidator(int maxLength, QObject* parent) : QValidator(parent), maxLength_(maxLength) {}
    State validate(QString& input, int&) const override {
        return input.size() <= maxLength_ ? Acceptable : Invalid;
    }

private:
    int maxLength_;
};
} // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { RunEventHandler(OnChange); });
    ShowOnVisibleParent(this);
}

std::string TEdit::Text() const { return ToStdString(text()); }

void TEdit::SetText(const std::string& text) {
    const QString newText = ToQString(text);
    if (newText == this->text())
        return;
    setText(newText);
    RunRaisedHandler(OnChange);
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    delete validator();
    setValidator(maxLength > 0 ? new TLengthValidator(maxLength, this) : nullptr);
}

} // namespace forms
