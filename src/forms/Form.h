// A form: a top-level window with a fixed dialog border (client size fixed, no minimise or
// maximise box), a caption, a screen position and the OnCreate, OnActivate and OnClose hooks.
#pragma once

#include "Application.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace forms {

// What closing a form does; OnClose may change it.
// Where a window whose frame (title bar and border included) is frame goes to lie inside area:
// where it is when it fits, else moved in as little as it must; a window larger than the area
// keeps its top-left corner, and so its title bar, inside.
QPoint PlaceInside(const QRect& frame, const QRect& area);

enum class TCloseAction {
    None, // the form stays open
    Hide, // the form is hidden (the default); closing the main form ends the program
};

class TForm : public QWidget {
public:
    TForm();

    void SetCaption(const std::string& caption);
    std::string Caption() const;
    // The client area; the user cannot resize it.
    void SetClientSize(int width, int height);
    // The window's place on the screen.
    void SetPosition(int left, int top);

    // Makes the form visible, brings it to the front and makes it the active window, with the
    // keyboard's focus visible on a control from the start. The form
    // opens where SetPosition put it as long as it fits on its screen's free area (the part the
    // desktop's panels leave); else it moves in just as far as it must, title bar first.
    void Show();

    // The buttons Return and Escape press wherever the focus is in the form, as a dialog's OK
    // and Cancel (Return on another button presses that one). Unset, the keys do nothing here.
    // The default button is drawn as such.
    void SetDefaultButton(QPushButton* button);
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

    // Run by TApplication::CreateForm right after construction.
    TNotifyEvent OnCreate;
    // Runs whenever the form becomes the active window, except when the activation only comes back
    // from a message box or file dialog shown over the form.
    TNotifyEvent OnActivate;
    // Runs when the form is closed by close() or by the title bar. An error in it is shown and
    // the form closes all the same, so the user can always end the program.
    std::function<void(TCloseAction&)> OnClose;

    // Files dragged onto the form from a file manager, by their local names. The form takes the
    // drop only when AcceptsFiles says yes to the names (without it, never); OnDropFiles then
    // runs as an event handler once the drop has ended.
    std::function<bool(const std::vector<std::string>&)> AcceptsFiles;
    std::function<void(const std::vector<std::string>&)> OnDropFiles;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Where the focus goes when the form is shown with none of its controls focused: the first
    // control in the Tab order, unless a form knows better.
    virtual QWidget* FirstControl();
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void KeepOnScreen();
    // The local file names a drag carries; nothing when it carries anything else.
    std::vector<std::string> DraggedFiles(const QDropEvent& event) const;
    bool TakesDrag(const QDropEvent& event) const;

    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
};

} // namespace forms
