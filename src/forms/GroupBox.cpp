#include "GroupBox.h"

#include "Control.h"
#include "Text.h"

#include <QPainter>
#include <qdrawutil.h>

namespace forms {

// Room between a caption and the frame's line on either side.
static constexpr int CaptionPadding = 2;
// Distance of a caption from the box's left or right edge.
static constexpr int CaptionIndent = 8;

TGroupBox::TGroupBox(QWidget* parent, const std::string& caption) : QGroupBox(parent) {
    SetCaption(caption);
    ShowOnVisibleParent(this);
}

void TGroupBox::SetCaption(const std::string& caption) {
    // A screen reader reads a box inside another by its own caption (Qt would name it after the
    // outer box's); a name given otherwise stays.
    const QString text = ToQString(caption);
    if (accessibleName().isEmpty() || accessibleName() == ToQString(Caption()))
        setAccessibleName(text);
    setTitle(LiteralCaption(caption));
    update();
}

std::string TGroupBox::Caption() const { return FromLiteralCaption(title()); }

void TGroupBox::SetSideCaption(const std::string& caption) {
    sideCaption_ = caption;
    update();
}

void TGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QString caption = ToQString(Caption());
    const QString sideCaption = ToQString(sideCaption_);
    const int captionWidth = metrics.horizontalAdvance(caption);
    const int sideWidth = metrics.horizontalAdvance(sideCaption);
    const QRect captionRect(CaptionIndent, 0, captionWidth, metrics.height());
    const QRect sideRect(width() - CaptionIndent - sideWidth, 0, sideWidth, metrics.height());

    // The line leaves a gap for each caption, whatever the background behind the box.
    QRegion lineArea(rect());
    if (!caption.isEmpty())
        lineArea -= captionRect.adjusted(-CaptionPadding, 0, CaptionPadding, 0);
    if (!sideCaption.isEmpty())
        lineArea -= sideRect.adjusted(-CaptionPadding, 0, CaptionPadding, 0);
    painter.setClipRegion(lineArea);
    // An etched line like a bevel's; the style's own frame would start below the caption.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    painter.setClipping(false);

    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.drawText(sideRect, Qt::AlignLeft | Qt::AlignVCenter, sideCaption);
}

} // namespace forms
