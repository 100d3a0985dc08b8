#include "Form.h"

#include "Text.h"

#include <QCloseEvent>

namespace forms {

TForm::TForm() : QWidget(nullptr) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

std::string TForm::Caption() const { return ToStdString(windowTitle()); }

void TForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::SetPosition(int left, int top) { move(left, top); }

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate &&
        !(Application && Application->ActivationReturnsFromDialog()))
        RunEventHandler(OnActivate);
    return handled;
}

void TForm::closeEvent(QCloseEvent* event) {
    TCloseAction action = TCloseAction::Hide;
    if (OnClose)
        RunEventHandler([&] { OnClose(action); });
    if (action == TCloseAction::None) {
        event->ignore();
        return;
    }
    event->accept();
    if (Application && Application->MainForm() == this)
        Application->Terminate();
}

} // namespace forms
