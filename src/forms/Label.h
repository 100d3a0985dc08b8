// A label: a line of plain text. By default it sizes itself to its caption from its top-left
// corner; with SetAutoSize(false) it keeps the size given and aligns the text as asked.
#pragma once

#include <QLabel>
#include <string>

namespace forms {

class TLabel : public QLabel {
public:
    explicit TLabel(QWidget* parent, const std::string& caption = {});

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    void SetAutoSize(bool autoSize);

protected:
    void changeEvent(QEvent* event) override;

private:
    bool autoSize_ = true;
};

} // namespace forms
