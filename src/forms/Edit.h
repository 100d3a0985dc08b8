// A one-line edit. The change handler runs when the user edits the text and when code sets a
// different text. The length limit holds for typing only; code may set longer texts, which the
// user can then shorten but not lengthen.
#pragma once

#include "Application.h"

#include <QLineEdit>
#include <string>

namespace forms {

class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent);

    std::string Text() const;
    void SetText(const std::string& text);

    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    // At most this many characters can be typed; 0 means no limit.
    void SetMaxLength(int maxLength);
    int MaxLength() const { return maxLength_; }

    TNotifyEvent OnChange;

private:
    class TLengthValidator;

    int maxLength_ = 0;
    bool settingText_ = false;
};

} // namespace forms
