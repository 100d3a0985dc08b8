// Renders a widget (shown or not) into a PNG file, so a window can be checked by eye without a
// display; the file's folder is created when needed.
#pragma once

#include <QWidget>
#include <string>

namespace forms {

// False when the file cannot be written.
bool SaveSnapshot(QWidget& widget, const std::string& fileName);

} // namespace forms
