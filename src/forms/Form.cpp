#include "Form.h"

#include "Fonts.h"
#include "Text.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <QUrl>

namespace forms {

TForm::TForm() : QWidget(nullptr) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAcceptDrops(true);
    // The layouts are fixed to the pixel: the form's own font, set here, wins over whatever a
    // desktop theme makes the application's font or the font of a kind of control.
    setFont(SansFont());
}

void TForm::SetCaption(const std::string& caption) { setWindowTitle(ToQString(caption)); }

std::string TForm::Caption() const { return ToStdString(windowTitle()); }

void TForm::SetClientSize(int width, int height) { setFixedSize(width, height); }

void TForm::SetPosition(int left, int top) { move(left, top); }

QPoint PlaceInside(const QRect& frame, const QRect& area) {
    const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    return {left, top};
}

void TForm::KeepOnScreen() {
    QScreen* screen = QGuiApplication::screenAt(geometry().center());
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    // Before the window system has framed the window its frame is not known yet: the window
    // will hang from its position with a title bar above the client area, so allow for one.
    if (frame == geometry()) {
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        frame = QRect(pos(), QSize(width(), height() + titleBar));
    }
    const QPoint inside = PlaceInside(frame, screen->availableGeometry());
    if (inside != frame.topLeft())
        move(pos() + (inside - frame.topLeft()));
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepOnScreen();
}

QWidget* TForm::FirstControl() {
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this))
            return w;
    return nullptr;
}

void TForm::Show() {
    KeepOnScreen();
    if (!focusWidget())
        if (QWidget* first = FirstControl())
            first->setFocus(Qt::ActiveWindowFocusReason);
    show();
    // After show(), which clears it: the focus frame shows whether or not the window system
    // reports the activation (set again then).
    setAttribute(Qt::WA_KeyboardFocusChange);
    raise();
    activateWindow();
}

void TForm::SetDefaultButton(QPushButton* button) {
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = button;
    if (button)
        button->setDefault(true);
}

void TForm::keyPressEvent(QKeyEvent* event) {
    // Keys the focused control left alone arrive here.
    QPushButton* button = nullptr;
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (event->key() == Qt::Key_Escape)
            button = cancelButton_;
        else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            button = defaultButton_;
    }
    if (!button || !button->isVisible() || !button->isEnabled()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    button->click();
}

bool TForm::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Qt drops the focus frame at activation until a key is used; keyboard users need it all
    // along (a mouse click still hides it, as everywhere).
    if (event->type() == QEvent::WindowActivate)
        setAttribute(Qt::WA_KeyboardFocusChange);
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

std::vector<std::string> TForm::DraggedFiles(const QDropEvent& event) const {
    const QMimeData* data = event.mimeData();
    if (!data || !data->hasUrls())
        return {};
    std::vector<std::string> names;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile())
            return {};
        names.push_back(ToStdString(QDir::toNativeSeparators(url.toLocalFile())));
    }
    return names;
}

bool TForm::TakesDrag(const QDropEvent& event) const {
    const std::vector<std::string> names = DraggedFiles(event);
    return !names.empty() && AcceptsFiles && OnDropFiles && AcceptsFiles(names);
}

void TForm::dragEnterEvent(QDragEnterEvent* event) {
    if (TakesDrag(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm::dragMoveEvent(QDragMoveEvent* event) {
    if (TakesDrag(*event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TForm::dropEvent(QDropEvent* event) {
    if (!TakesDrag(*event)) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended: the program the files came from waits for its end, and the
    // handler may load files and show message boxes.
    QMetaObject::invokeMethod(
        this,
        [this, names = DraggedFiles(*event)] {
            RunEventHandler([&] {
                if (OnDropFiles)
                    OnDropFiles(names);
            });
        },
        Qt::QueuedConnection);
}

} // namespace forms
