// A check box. Its click handler runs for every change of its state: a user's click, and code
// setting a different state with SetChecked (as the user's click would). Setting the state it
// already has raises nothing, and enabling or disabling never changes the state.
// Qt's own setChecked changes the state silently; use SetChecked.
#pragma once

#include "Application.h"

#include <QCheckBox>
#include <string>

namespace forms {

class TCheckBox : public QCheckBox {
public:
    explicit TCheckBox(QWidget* parent, const std::string& caption = {});

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

    // Reads the new state with Checked().
    TNotifyEvent OnClick;
};

} // namespace forms
