#include "Application.h"

#include "Fonts.h"
#include "Form.h"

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

// Qt would take its own options (-reverse, -style, -stylesheet, ...) from the command line; the
// program reads no argument, so Qt is shown the program's name alone.
static int programArgumentCount = 1;
static char programName[] = "kovarintocsv";
static char* programArguments[] = {programName, nullptr};

static int& ProgramNameOnly(char** argv) {
    if (argv && argv[0])
        programArguments[0] = argv[0];
    return programArgumentCount;
}

TApplication::TApplication(int&, char** argv)
    : QApplication(ProgramNameOnly(argv), programArguments) {
    Application = this;
    // Fusion looks the same on every platform, so the fixed pixel layouts do too.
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
