/*
 * Wraps a plain text edit and converts between std::string and the widget's text; Lines splits the
 * whole text at newlines.
 */
#include "Memo.h"

#include "Control.h"
#include "Text.h"

namespace forms {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) { ShowOnVisibleParent(this); }

void TMemo::Clear() { clear(); }

void TMemo::AddLine(const std::string& line) { appendPlainText(ToQString(line)); }

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    const QString text = toPlainText();
    // An empty text gives no lines, where split would give one empty line.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToStdString(line));
    return lines;
}

std::string TMemo::Text() const { return ToStdString(toPlainText()); }

} // namespace forms
