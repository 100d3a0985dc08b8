// A group box: a frame with a caption in its top edge. Its controls are placed relative to the
// box's own top-left corner. The frame's top line runs through the middle of the caption, as the
// windows' layouts expect: their controls start right below the caption, where Qt's styles would
// still draw the title.
#pragma once

#include <QGroupBox>
#include <string>

namespace forms {

class TGroupBox : public QGroupBox {
public:
    explicit TGroupBox(QWidget* parent, const std::string& caption = {});

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // A second caption at the right end of the top edge; empty by default.
    void SetSideCaption(const std::string& caption);
    const std::string& SideCaption() const { return sideCaption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string sideCaption_;
};

} // namespace forms
