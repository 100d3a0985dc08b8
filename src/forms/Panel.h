// A panel: a raised rectangle with a centred caption. It can hold other controls and reacts to
// clicks. For a bold title use setFont(SansFont(19, true)).
#pragma once

#include "Application.h"

#include <QFrame>
#include <string>

namespace forms {

class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent, const std::string& caption = {});

    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return caption_; }

    // A press and release of the left button inside the panel.
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::string caption_;
    bool pressed_ = false;
};

} // namespace forms
