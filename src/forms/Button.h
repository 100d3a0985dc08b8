// A push button with a caption and a click handler. Space and Return press the focused button.
#pragma once

#include "Application.h"

#include <QPushButton>
#include <string>

namespace forms {

class TButton : public QPushButton {
public:
    explicit TButton(QWidget* parent, const std::string& caption = {});

    void SetCaption(const std::string& caption);
    std::string Caption() const;

    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace forms
