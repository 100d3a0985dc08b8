// Text passing between the program (UTF-8 std::string) and Qt (QString).
// Record bytes are Windows-1252: turn them into UTF-8 with platform::Windows1252ToUtf8 first.
#pragma once

#include <QString>
#include <string>

namespace forms {

inline QString ToQString(const std::string& utf8) { return QString::fromStdString(utf8); }

inline std::string ToStdString(const QString& text) { return text.toStdString(); }

// Captions are shown exactly as given: an "&" is a character, not a keyboard shortcut marker.
inline QString LiteralCaption(const std::string& utf8) {
    return ToQString(utf8).replace(QLatin1Char('&'), QLatin1String("&&"));
}

inline std::string FromLiteralCaption(const QString& text) {
    return ToStdString(QString(text).replace(QLatin1String("&&"), QLatin1String("&")));
}

} // namespace forms
