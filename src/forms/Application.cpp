#include "Application.h"

#include "Fonts.h"
#include "Form.h"

#include <QByteArray>
#include <QDialog>
#include <QProxyStyle>
#include <QStyleFactory>

namespace forms {

TApplication* Application = nullptr;

static int handlerDepth = 0;

namespace {
struct TDepthGuard {
    TDepthGuard() { ++handlerDepth; }
    ~TDepthGuard() { --handlerDepth; }
    TDepthGuard(const TDepthGuard&) = delete;
    TDepthGuard& operator=(const TDepthGuard&) = delete;
};
} // namespace

namespace {

// Fusion with the narrower drop-down button of the platform the windows were laid out for, so a
// combo box's text gets the room the layout gave it.
class TFormsStyle : public QProxyStyle {
public:
    TFormsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl part, const QWidget* widget) const override {
        QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control != CC_ComboBox)
            return rect;
        constexpr int narrower = 4;
        if (part == SC_ComboBoxEditField)
            rect.setWidth(rect.width() + narrower);
        else if (part == SC_ComboBoxArrow)
            rect.setLeft(rect.left() + narrower);
        return rect;
    }
};

} // namespace

static void ShowUnknownError() {
    if (Application)
        Application->Messages().ShowError("Unknown error");
}

void RunEventHandler(const TNotifyEvent& handler) {
    if (!handler)
        return;
    TDepthGuard depth;
    try {
        handler();
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(error);
    } catch (...) {
        ShowUnknownError();
    }
}

void RunRaisedHandler(const TNotifyEvent& handler) {
    if (!handler)
        return;
    if (handlerDepth == 0)
        return RunEventHandler(handler);
    TDepthGuard depth;
    handler();
}

// A style the user asked for on the command line (Qt's -style) is the user's choice.
static bool StyleGiven(int argc, char** argv) {
    for (int i = 1; i < argc && argv[i]; ++i) {
        const QByteArray argument = QByteArray(argv[i]).replace("--", "-");
        if (argument == "-style" || argument.startsWith("-style="))
            return true;
    }
    return false;
}

TApplication::TApplication(int& argc, char** argv)
    : TApplication(argc, argv, StyleGiven(argc, argv)) {}

// Told before Qt takes its options out of argv.
TApplication::TApplication(int& argc, char** argv, bool styleGiven) : QApplication(argc, argv) {
    Application = this;
    // Fusion looks the same on every platform, so the fixed pixel layouts do too.
    if (!styleGiven)
        setStyle(new TFormsStyle);
    setFont(SansFont());
    // The main form alone ends the program, whatever other windows are still open.
    setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication() {
    forms_.clear();
    if (Application == this)
        Application = nullptr;
}

void TApplication::SetTitle(const std::string& title) {
    title_ = title;
    // Not the display name: that would be appended to every window's caption.
    setApplicationName(QString::fromStdString(title));
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    TForm* created = form.get();
    forms_.push_back(std::move(form));
    if (!mainForm_)
        mainForm_ = created;
    RunEventHandler(created->OnCreate);
}

int TApplication::Run() {
    if (terminated_ || !mainForm_)
        return 0;
    mainForm_->Show();
    return exec();
}

void TApplication::Terminate() {
    terminated_ = true;
    quit();
}

void TApplication::ShowException(const std::exception& error) { messages_.ShowError(error.what()); }

void TApplication::NoteActivation(QWidget* window) {
    // Message boxes and file dialogs are modal dialogs; the forms are not. Between a box closing and
    // the activation coming back, the window system may pass through having no active window.
    if (qobject_cast<QDialog*>(window) && window->isModal()) {
        if (!dialogActive_)
            windowUnderDialog_ = lastWindow_;
        dialogActive_ = true;
        returnsFromDialog_ = false;
        return;
    }
    returnsFromDialog_ = dialogActive_ && window == windowUnderDialog_;
    dialogActive_ = false;
    lastWindow_ = window;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && receiver->isWidgetType() &&
        static_cast<QWidget*>(receiver)->isWindow())
        NoteActivation(static_cast<QWidget*>(receiver));
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownError();
    }
    return false;
}

} // namespace forms
