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

// The caption back from a control's text: "&&" is an "&", a single "&" only marks the mnemonic.
inline std::string FromLiteralCaption(const QString& text) {
    QString caption;
    caption.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&'))
                caption += text[++i];
            continue;
        }
        caption += text[i];
    }
    return ToStdString(caption);
}

} // namespace forms
