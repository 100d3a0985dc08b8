// The application object: title, the program's forms, the event loop and the default error
// handling that every event handler runs in.
#pragma once

#include "MessageBoxes.h"

#include <QApplication>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace forms {

class TForm;

// An event handler. Handlers capture what they need, so no sender is passed.
using TNotifyEvent = std::function<void()>;

class TApplication : public QApplication {
public:
    // Sets the style and the windows' font for the whole program. Qt takes its own options
    // (-platform, -style, ...) from the command line and leaves the others in argv.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Also the program's name for the desktop; window captions stay as the forms set them.
    void SetTitle(const std::string& title);
    // The caption of the message boxes.
    const std::string& Title() const { return title_; }

    // Creates a form and runs its OnCreate under the default error handling (an error ends
    // OnCreate early but the form is still created). The first form created is the main form.
    // The application keeps the forms until it ends.
    template <class TFormKind, class... Args> TFormKind* CreateForm(Args&&... args) {
        auto form = std::make_unique<TFormKind>(std::forward<Args>(args)...);
        TFormKind* created = form.get();
        AdoptForm(std::move(form));
        return created;
    }
    TForm* MainForm() const { return mainForm_; }
    // Makes a form the main form; closing it ends the event loop.
    void SetMainForm(TForm* form) { mainForm_ = form; }

    // Shows the main form and runs the event loop until the main form closes.
    int Run();
    // Ends the event loop; the main form's closing calls it.
    void Terminate();
    bool Terminated() const { return terminated_; }

    TMessageBoxes& Messages() { return messages_; }

    // The default error handling: the error's text in an error box.
    void ShowException(const std::exception& error);

    // Safety net for errors thrown out of Qt's own event delivery; the layer's controls already
    // catch the errors of their handlers before they reach Qt.
    bool notify(QObject* receiver, QEvent* event) override;

    // True while a window is being activated only because a message box or file dialog that was
    // shown over it has closed: the window system hands the activation back, but the user has not
    // switched between the program's windows, so a form's OnActivate does not run.
    bool ActivationReturnsFromDialog() const { return returnsFromDialog_; }

private:
    TApplication(int& argc, char** argv, bool styleGiven);
    void AdoptForm(std::unique_ptr<TForm> form);
    void NoteActivation(QWidget* window);

    std::string title_;
    TMessageBoxes messages_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;

    // The last window activated other than a modal dialog, and the one that was so when the
    // current run of modal dialogs began.
    QPointer<QWidget> lastWindow_;
    QPointer<QWidget> windowUnderDialog_;
    bool dialogActive_ = false;
    bool returnsFromDialog_ = false;
};

// The one application object of the program; nullptr before it is created.
extern TApplication* Application;

// Runs a handler of an event that came from the user or the window system. An error leaving it is
// shown by the default error handling and the program goes on with the next event.
void RunEventHandler(const TNotifyEvent& handler);

// Runs a handler that code raised by changing a control (a check box's state, an edit's text).
// Inside another handler its errors travel on to that handler, as if the change itself had failed;
// outside any handler they are shown like those of a user event.
void RunRaisedHandler(const TNotifyEvent& handler);

} // namespace forms
