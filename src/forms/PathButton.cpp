#include "PathButton.h"

#include "Text.h"

#include <QDir>
#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

namespace {
// Air between the text and the button's frame on either side.
constexpr int TextMargin = 4;
const QString Ellipsis = QStringLiteral("\u2026");
} // namespace

TPathButton::TPathButton(QWidget* parent) : TButton(parent) {}

void TPathButton::SetCaption(const std::string& path) {
    TButton::SetCaption(path);
    setToolTip(ToQString(path));
    setAccessibleDescription(ToQString(path));
}

int TPathButton::TextRoom() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width() -
           2 * TextMargin;
}

QString TPathButton::ShownText() const {
    const QString path = ToQString(Caption());
    const QFontMetrics metrics = fontMetrics();
    const int room = TextRoom();
    if (metrics.horizontalAdvance(path) <= room)
        return path;
    // The longest tail that starts at a folder separator and fits behind the ellipsis.
    for (qsizetype slash = 0; slash < path.size(); ++slash) {
        if (path[slash] != QLatin1Char('/') && path[slash] != QDir::separator())
            continue;
        const QString shown = Ellipsis + path.mid(slash);
        if (metrics.horizontalAdvance(shown) <= room)
            return shown;
    }
    // Not even the file name fits: it loses its beginning too.
    return metrics.elidedText(path, Qt::ElideLeft, room);
}

void TPathButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style reads "&" as a shortcut marker; a path's "&" is a character.
    option.text = ShownText().replace(QLatin1Char('&'), QLatin1String("&&"));
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace forms
