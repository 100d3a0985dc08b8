/*
 * Draws a raised frame with its caption centred, lets screen readers read that caption, and turns
 * a left-button press and release inside the frame into OnClick. The first panel constructed
 * installs an accessibility factory, which gives panels without child widgets a static-text
 * interface named after the caption. SetCaption repaints and announces the new name; the press and
 * release handlers share pressed_ to recognise a click.
 */
#include "Panel.h"

#include "Control.h"
#include "Text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

namespace forms {

namespace {
// A panel's caption is text it paints itself: a screen reader gets it as the text it is (a
// heading such as an entry's date), not as an empty frame.
class TAccessiblePanel : public QAccessibleWidget {
public:
    explicit TAccessiblePanel(TPanel* panel) : QAccessibleWidget(panel, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        const auto* panel = static_cast<const TPanel*>(widget());
        // A name set explicitly with setAccessibleName wins; the caption only fills an empty one.
        if (kind == QAccessible::Name && panel->accessibleName().isEmpty())
            return ToQString(panel->Caption());
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* PanelInterface(const QString&, QObject* object) {
    // Panels that hold controls stay the containers Qt makes of them.
    auto* panel = dynamic_cast<TPanel*>(object);
    return panel && panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty()
               ? new TAccessiblePanel(panel)
               : nullptr;
}
} // namespace

TPanel::TPanel(QWidget* parent, const std::string& caption) : QFrame(parent), caption_(caption) {
    // The static local runs the lambda only once, so the factory is installed on the first panel's
    // construction, not once per panel.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(PanelInterface);
        return true;
    }();
    (void)factoryInstalled;
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    ShowOnVisibleParent(this);
}

void TPanel::SetCaption(const std::string& caption) {
    // An unchanged caption returns early: no repaint and no NameChanged event.
    if (caption == caption_)
        return;
    caption_ = caption;
    update();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

void TPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (caption_.empty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, ToQString(caption_));
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms the click; any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
    QFrame::mousePressEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Pressing inside, dragging out and releasing outside the rectangle gives no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    QFrame::mouseReleaseEvent(event);
    if (click)
        RunEventHandler(OnClick);
}

} // namespace forms
