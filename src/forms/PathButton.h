// A button whose caption is a file's path. A path wider than the button gives way at its
// beginning, at a "/" where one fits, so that the file name stays in view; the tooltip shows the
// whole path.
#pragma once

#include "Button.h"

#include <QString>
#include <string>

namespace forms {

class TPathButton : public TButton {
public:
    explicit TPathButton(QWidget* parent);

    // The caption stays the whole path; only the painting shortens it.
    void SetCaption(const std::string& path);

    // The text painted at the button's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int TextRoom() const;
};

} // namespace forms
