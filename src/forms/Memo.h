// A memo: a multi-line edit whose text is a list of lines.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

namespace forms {

class TMemo : public QPlainTextEdit {
public:
    explicit TMemo(QWidget* parent);

    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    void Clear();
    // Appends a line; after Clear the first line added is the only one.
    void AddLine(const std::string& line);
    std::vector<std::string> Lines() const;
    std::string Text() const;
};

} // namespace forms
