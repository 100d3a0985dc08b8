/*
 * Stands in for a user by sending mouse and key events straight to widgets with
 * QApplication::sendEvent, so they are handled before each call returns. Click and DoubleClick
 * share PointIn's default point. Press and Type both go through SendKey. ProcessEvents and WaitFor
 * run the event loop for whatever arrives queued. TScripted swaps in its own recorder and
 * file-dialog script and puts back the ones it found, so nested instances restore in reverse
 * order.
 */
#include "GuiTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace guitest {

// (-1, -1) stands for the centre. A widget of 100 x 40 is clicked at (49, 19).
static QPoint PointIn(QWidget* widget, QPoint at) {
    return at == QPoint(-1, -1) ? widget->rect().center() : at;
}

static void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
    const QPointF local(at);
    // The button state left by a release is none; press and double click keep the left button
    // held.
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, QPoint at) {
    at = PointIn(widget, at);
    SendMouse(widget, QEvent::MouseButtonPress, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

// Sends press, release, double click and release, the order a real double click arrives in.
void DoubleClick(QWidget* widget, QPoint at) {
    at = PointIn(widget, at);
    Click(widget, at);
    SendMouse(widget, QEvent::MouseButtonDblClick, at);
    SendMouse(widget, QEvent::MouseButtonRelease, at);
}

static void SendKey(QWidget* widget, int key, const QString& text = {},
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    // Only Space and Return carry text; every other key is sent with empty text.
    const QString text = key == Qt::Key_Space    ? QStringLiteral(" ")
                         : key == Qt::Key_Return ? QStringLiteral("\r")
                                                 : QString();
    SendKey(widget, key, text, modifiers);
}

void Type(QWidget* widget, const QString& text) {
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        widget = combo->lineEdit();
    for (const QChar c : text) {
        // An ASCII character is sent with its upper-case code, so 'a' goes as 65, Qt::Key_A. Other
        // characters go as Key_unknown and rely on the text alone.
        const int key = c.unicode() < 128 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        SendKey(widget, key, QString(c));
    }
}

void PickFromList(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    // The current item of the open list is set, then Return lets the combo box take it as a user's
    // choice.
    view->setCurrentIndex(combo->model()->index(index, combo->modelColumn()));
    SendKey(view, Qt::Key_Return);
}

void ProcessEvents() { QApplication::processEvents(); }

int InkIn(const QImage& image, const QRect& rect) {
    int ink = 0;
    // Clipping to the image means a rectangle outside it counts 0 and never reads past its edges.
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    return ink;
}

bool WaitFor(const std::function<bool()>& done) {
    // The condition is checked before each wait. Each wait lasts at most 10 ms, so a fault ends
    // after about 10 seconds with false.
    const QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// The ones in force are saved before this object installs its own.
TScripted::TScripted()
    : previousMessages_(forms::Application->Messages().Recorder()),
      previousFileDialogs_(forms::TOpenDialog::Script()) {
    forms::Application->Messages().SetRecorder(&messages);
    forms::TOpenDialog::SetScript(&fileDialogs);
}

TScripted::~TScripted() {
    forms::Application->Messages().SetRecorder(previousMessages_);
    forms::TOpenDialog::SetScript(previousFileDialogs_);
}

} // namespace guitest
