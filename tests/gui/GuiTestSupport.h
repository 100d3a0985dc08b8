// What the GUI tests share: user input sent as Qt events, and scripted message boxes and file
// dialogs installed for one test.
#pragma once

#include "forms/Application.h"
#include "forms/FileDialogScript.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <ostream>

class QComboBox;
class QImage;

namespace guitest {

// A left-button press and release, at the widget's centre unless a point is given.
void Click(QWidget* widget, QPoint at = QPoint(-1, -1));
void DoubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
// A key pressed and released on the widget, as the window system delivers it to the focus.
void Press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the text key by key into the widget (a line edit, or an editable combo box's edit).
void Type(QWidget* widget, const QString& text);
// Opens the list of a combo box and picks the item with the keyboard, as a user does.
void PickFromList(QComboBox* combo, int index);
// Lets queued window-system events (activation, for instance) arrive.
void ProcessEvents();
// Handles events until done() holds, at most for a generous deadline that only a fault reaches;
// whether it holds.
bool WaitFor(const std::function<bool()>& done);

// The pixels of the rectangle dark enough to be text drawn in the windows' text colour: a
// rendered caption that is there shows some, a missing or blank one none.
int InkIn(const QImage& image, const QRect& rect);

// Installs a message recorder and a file-dialog script for the lifetime of the object.
class TScripted {
public:
    TScripted();
    ~TScripted();
    TScripted(const TScripted&) = delete;
    TScripted& operator=(const TScripted&) = delete;

    platform::TRecordedMessages messages;
    forms::TFileDialogScript fileDialogs;

private:
    platform::TRecordedMessages* previousMessages_;
    forms::TFileDialogScript* previousFileDialogs_;
};

} // namespace guitest

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QPoint& p, std::ostream* out) {
    *out << '(' << p.x() << ", " << p.y() << ')';
}
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << '(' << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ')';
}
