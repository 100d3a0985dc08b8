#include "Edit.h"

#include "Control.h"
#include "Text.h"

#include <QValidator>

namespace forms {

// QLineEdit's own limit would also cut texts set by code; a validator only checks typing. As with
// the window edit's limit, an edit may not leave the text longer than the limit, unless it makes a
// longer text (set by code) shorter.
class TEdit::TLengthValidator : public QValidator {
public:
    TLengthValidator(int maxLength, TEdit* edit)
        : QValidator(edit), edit_(edit), maxLength_(maxLength), shownLength_(edit->text().size()) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { shownLength_ = text.size(); });
    }
    State validate(QString& input, int&) const override {
        // A text set by code is always taken: the line edit checks typing only while the text it
        // holds is valid.
        if (edit_->settingText_ || input.size() <= maxLength_ || input.size() < shownLength_)
            return Acceptable;
        return Invalid;
    }

private:
    const TEdit* edit_;
    int maxLength_;
    qsizetype shownLength_;
};

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] { RunEventHandler(OnChange); });
    ShowOnVisibleParent(this);
}

std::string TEdit::Text() const { return ToStdString(text()); }

void TEdit::SetText(const std::string& text) {
    const QString newText = ToQString(text);
    if (newText == this->text())
        return;
    settingText_ = true;
    setText(newText);
    settingText_ = false;
    RunRaisedHandler(OnChange);
}

void TEdit::SetMaxLength(int maxLength) {
    maxLength_ = maxLength;
    delete validator();
    setValidator(maxLength > 0 ? new TLengthValidator(maxLength, this) : nullptr);
}

} // namespace forms
