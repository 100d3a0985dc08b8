// The application's default error handling, the forms' hooks and the message boxes.
#include "GuiTestSupport.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/MessageBoxes.h"
#include "forms/Snapshot.h"
#include "platform/Convert.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

using platform::TConfirmAnswer;

// The first click's StrToInt throws before ++finished, so finished counts only the second click;
// the error reaches the scripted recorder and the button keeps answering clicks.
TEST(DefaultErrorHandling, ErrorInAClickIsShownAndTheNextEventIsHandled) {
    guitest::TScripted scripted;
    QWidget parent;
    auto* button = new forms::TButton(&parent, "Konvertiere");
    int finished = 0;
    bool fail = true;
    button->OnClick = [&] {
        if (fail)
            platform::StrToInt("12a");
        ++finished;
    };
    parent.show();

    guitest::Click(button);
    fail = false;
    guitest::Click(button);
    EXPECT_EQ(scripted.messages.Errors(),
              (std::vector<std::string>{"'12a' is not a valid integer value"}));
    EXPECT_EQ(finished, 1);
}

TEST(DefaultErrorHandling, AnyStandardErrorShowsItsText) {
    guitest::TScripted scripted;
    // A std::exception shows its what() text; anything else thrown, here an int, shows "Unknown
    // error".
    forms::RunEventHandler([] { throw std::out_of_range("index 12 out of range"); });
    forms::RunEventHandler([] { throw 42; });
    EXPECT_EQ(scripted.messages.Errors(),
              (std::vector<std::string>{"index 12 out of range", "Unknown error"}));
}

TEST(DefaultErrorHandling, NotifyCatchesErrorsThrownOutOfEventDelivery) {
    guitest::TScripted scripted;
    struct TThrowing : QObject {
        bool event(QEvent*) override {
            throw platform::EDateError("Invalid argument to date encode");
        }
    } receiver;
    QEvent event(QEvent::User);
    // The exception leaves QObject::event; the application catches it during delivery, shows its
    // message, and sendEvent reports the event as not handled.
    EXPECT_FALSE(QApplication::sendEvent(&receiver, &event));
    EXPECT_EQ(scripted.messages.Errors(),
              (std::vector<std::string>{"Invalid argument to date encode"}));
}

// OnCreate sets created and then throws, so a test can see that creation ran before the error;
// OnActivate counts each activation.
class TTestForm : public forms::TForm {
public:
    TTestForm() {
        SetCaption("Eintrag - Details");
        SetClientSize(294, 312);
        SetPosition(412, 136);
        OnCreate = [this] {
            created = true;
            throw platform::EConvertError("'' is not a valid integer value");
        };
        OnActivate = [this] { ++activations; };
    }
    bool created = false;
    int activations = 0;
};

TEST(Application, QtTakesItsOwnOptionsAndLeavesTheOthers) {
    // The test program starts the application with "-platform PLATFORM KovarinDB.pdb", PLATFORM
    // the one its environment names.
    EXPECT_EQ(QGuiApplication::platformName(), qEnvironmentVariable("QT_QPA_PLATFORM"));
    // Qt removes "-platform" and its value, so only the program name and the database file remain.
    EXPECT_EQ(QCoreApplication::arguments().size(), 2);
    EXPECT_EQ(QCoreApplication::arguments().value(1), QStringLiteral("KovarinDB.pdb"));
}

TEST(Forms, ErrorInOnCreateIsShownAndTheFormIsCreatedAllTheSame) {
    guitest::TScripted scripted;
    forms::TForm* previousMain = forms::Application->MainForm();
    TTestForm* form = forms::Application->CreateForm<TTestForm>();
    // The previous main form is set back right after CreateForm, so creating this form leaves the
    // main form later tests rely on unchanged.
    forms::Application->SetMainForm(previousMain);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->created);
    EXPECT_EQ(scripted.messages.Errors(),
              (std::vector<std::string>{"'' is not a valid integer value"}));
    EXPECT_EQ(form->Caption(), "Eintrag - Details");
    // Creating a form does not show it.
    EXPECT_FALSE(form->isVisible());
}

TEST(Forms, FixedDialogBorderKeepsTheClientSize) {
    TTestForm form;
    // size() is the client area, so it equals the 294 x 312 given to SetClientSize.
    EXPECT_EQ(form.size(), QSize(294, 312));
    // Equal minimum and maximum sizes leave the user no way to resize the form.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(Forms, ActivateRunsEachTimeTheFormBecomesTheActiveWindow) {
    TTestForm dialog;
    forms::TForm other;
    other.SetClientSize(100, 100);

    dialog.Show();
    guitest::ProcessEvents();
    // The first Show activates the form once.
    EXPECT_EQ(dialog.activations, 1);

    other.Show();
    guitest::ProcessEvents();
    dialog.Show(); // already visible: only brought to the front and activated again
    guitest::ProcessEvents();
    // Switching to other and back counts as a second activation.
    EXPECT_EQ(dialog.activations, 2);
}

TEST(Forms, CloseHandlerCanKeepTheFormOpen) {
    forms::TForm form;
    // Setting the action to None vetoes the close, so QWidget::close returns false and the form
    // stays shown.
    form.OnClose = [](forms::TCloseAction& action) { action = forms::TCloseAction::None; };
    form.Show();
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
}

TEST(Forms, ErrorInCloseHandlerIsShownAndTheFormClosesAllTheSame) {
    guitest::TScripted scripted;
    forms::TForm form;
    form.OnClose = [](forms::TCloseAction&) {
        throw platform::ESettingsWriteError("KovarinToCSV.ini");
    };
    form.Show();
    // The handler's error is shown once, and the close still goes through.
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(scripted.messages.Errors().size(), 1u);
}

TEST(Forms, ClosingTheMainFormEndsTheEventLoopWhileOtherFormsAreOpen) {
    forms::TForm* previousMain = forms::Application->MainForm();
    forms::TForm main;
    forms::TForm dialog;
    forms::Application->SetMainForm(&main);
    bool closed = false;
    main.OnClose = [&](forms::TCloseAction&) { closed = true; };
    // The zero-delay timer fires only once Run's event loop has started; showing dialog first
    // proves an open form does not keep the loop alive after the main form closes.
    QTimer::singleShot(0, [&] {
        dialog.Show();
        main.close();
    });
    EXPECT_EQ(forms::Application->Run(), 0);
    // The previous main form is set back after the loop ends, so other tests keep theirs.
    forms::Application->SetMainForm(previousMain);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(forms::Application->Terminated());
    EXPECT_FALSE(main.isVisible());
}

// The real boxes, answered by a timer that finds the box once it runs modally.
class MessageBoxes : public testing::Test {
protected:
    MessageBoxes() {
        previous = forms::Application->Messages().Recorder();
        // With no recorder, messages open real QMessageBox windows; the previous recorder is saved
        // here and set back in the destructor for the tests that follow.
        forms::Application->Messages().SetRecorder(nullptr);
        // The title set here is what each box is expected to carry.
        forms::Application->SetTitle("KovarinToCSV");
    }
    ~MessageBoxes() override { forms::Application->Messages().SetRecorder(previous); }

    // Runs answer on the box that the next message shows.
    void AnswerNextBox(std::function<void(QMessageBox&)> answer) {
        // ShowError, ShowInfo and Confirm block in the box's modal loop, so this zero-delay timer
        // fires inside it and finds the box as the active modal widget.
        QTimer::singleShot(0, [this, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed ASSERT here only leaves the lambda; the box then stays open.
            ASSERT_NE(box, nullptr);
            // Title, text and buttons are read before the answer, while the box still shows them.
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
            buttons = box->standardButtons();
            answer(*box);
        });
    }

    platform::TRecordedMessages* previous;
    std::string title;
    std::string text;
    QMessageBox::StandardButtons buttons;
};

TEST_F(MessageBoxes, ErrorAndInformationHaveOneOkButton) {
    AnswerNextBox([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    forms::Application->Messages().ShowError(
        "File x.pdb does not exist. Please choose another one.");
    EXPECT_EQ(text, "File x.pdb does not exist. Please choose another one.");
    EXPECT_EQ(title, "KovarinToCSV");
    // An error box offers exactly one button, Ok.
    EXPECT_EQ(buttons, QMessageBox::Ok);

    AnswerNextBox([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    forms::Application->Messages().ShowInfo("Converting successful");
    EXPECT_EQ(text, "Converting successful");
    EXPECT_EQ(buttons, QMessageBox::Ok);
}

// Each kind of box carries its standard icon and room for its title beside a window manager's
// buttons (the title in the window's font and 120 pixels), and shows all of its text.
TEST_F(MessageBoxes, EveryBoxHasItsIconAndRoomForItsTitleAndItsText) {
    using Show = std::function<void(const std::string&)>;
    auto& messages = forms::Application->Messages();
    const struct {
        const char* kind;
        QMessageBox::Icon icon;
        Show show;
    } kinds[] = {
        {"error", QMessageBox::Critical, [&](const std::string& t) { messages.ShowError(t); }},
        {"warning", QMessageBox::Warning, [&](const std::string& t) { messages.ShowWarning(t); }},
        {"info", QMessageBox::Information, [&](const std::string& t) { messages.ShowInfo(t); }},
        {"question", QMessageBox::Question, [&](const std::string& t) { messages.Confirm(t); }},
    };
    const std::string texts[] = {
        "Converting successful",
        "File /home/anna/Dokumente/Sicherungen vom Handheld/2001/Dezember/Abteilung Verwaltung "
        "und Buchhaltung/Backup/KovarinPrDB.pdb does not exist. Please choose another one.",
    };
    for (const auto& kind : kinds) {
        for (const std::string& message : texts) {
            SCOPED_TRACE(std::string(kind.kind) + ": " + message);
            QMessageBox::Icon icon = QMessageBox::NoIcon;
            int width = 0;
            int titleWidth = 0;
            QRect boxRect;
            QRect labelRect;
            QRect textNeeds;
            // Capturing the locals by reference is fine because kind.show blocks until the box is
            // rejected.
            AnswerNextBox([&](QMessageBox& box) {
                icon = box.icon();
                width = box.width();
                // The title is measured in the box's own font, since the window manager's title
                // font is not available to the test.
                titleWidth = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
                boxRect = box.rect();
                // "qt_msgbox_label" is the object name of the label inside QMessageBox that holds
                // the message text.
                auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                labelRect = label->geometry();
                // A rectangle of the label's width and 10000 pixels of height yields the size the
                // text needs once wrapped, so the label must be at least that large to show all of
                // it.
                textNeeds = QFontMetrics(label->font())
                                .boundingRect(QRect(0, 0, label->width(), 10000),
                                              label->wordWrap() ? Qt::TextWordWrap : 0,
                                              label->text());
                // Snapshots are saved beside the test program, with "-long" for the long path
                // message.
                const QString file = QCoreApplication::applicationDirPath() + "/renders/message-" +
                                     kind.kind + (message == texts[0] ? ".png" : "-long.png");
                EXPECT_TRUE(forms::SaveSnapshot(box, file.toStdString()));
                // Rejecting closes each kind of box without a chosen button; the question's answer
                // is not checked here.
                box.reject();
            });
            kind.show(message);
            EXPECT_EQ(text, message);
            EXPECT_EQ(icon, kind.icon);
            // Example: a title 150 pixels wide needs a box of at least 270 pixels.
            EXPECT_GE(width, titleWidth + 120);
            EXPECT_TRUE(boxRect.contains(labelRect));
            EXPECT_LE(textNeeds.width(), labelRect.width());
            EXPECT_LE(textNeeds.height(), labelRect.height());
        }
    }
}

TEST_F(MessageBoxes, ConfirmationAnswersWithTheButtonChosenAndCancelOnEscape) {
    const std::string question =
        "Project definitions changed. Would you like to save your changes ?";
    struct {
        QMessageBox::StandardButton button;
        TConfirmAnswer answer;
    } cases[] = {{QMessageBox::Yes, TConfirmAnswer::Yes},
                 {QMessageBox::No, TConfirmAnswer::No},
                 {QMessageBox::Cancel, TConfirmAnswer::Cancel}};
    for (const auto& c : cases) {
        // Each standard button maps to its own answer.
        AnswerNextBox([&](QMessageBox& box) { box.button(c.button)->click(); });
        EXPECT_EQ(forms::Application->Messages().Confirm(question), c.answer);
        EXPECT_EQ(text, question);
        // A confirmation always offers Yes, No and Cancel together.
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }

    // Escape sent to the box closes it, and Confirm maps that to Cancel.
    AnswerNextBox([](QMessageBox& box) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    });
    EXPECT_EQ(forms::Application->Messages().Confirm(question), TConfirmAnswer::Cancel);
}

// An error box shown while a form becomes active hands the activation back to that form when it
// closes, as a window manager does. That is no switch between the program's windows: the form's
// activation handler must not run again, or a handler that fails would show its box for ever.
TEST_F(MessageBoxes, ErrorInActivateIsShownOnceWhenItsBoxHandsTheActivationBack) {
    forms::TForm other;
    other.SetClientSize(100, 100);
    forms::TForm dialog;
    dialog.SetClientSize(100, 100);
    int activations = 0;
    dialog.OnActivate = [&] {
        ++activations;
        throw platform::EConvertError("'x' is not a valid integer value");
    };
    int boxes = 0;
    QTimer answering;
    // The timer polls every millisecond for a modal box, clicks its Ok and records its text.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++boxes;
        text = box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
        // Giving the activation back to dialog repeats what a window manager does once the box
        // closes; capping at three boxes keeps a looping handler from running forever.
        if (boxes < 3) // a loop of boxes stops here
            dialog.activateWindow();
    });
    answering.start(1);
    // Until the form is active again with no box left: a box it brought back would be open by
    // the time the activation has been handled.
    const auto activeAfter = [&](QWidget& form, int boxesSeen) {
        // Waits until the expected number of boxes has been answered, no box is open and form is
        // the active window; the extra ProcessEvents below gives a box brought back by the
        // activation time to appear.
        EXPECT_TRUE(guitest::WaitFor([&] {
            return boxes >= boxesSeen && QApplication::activeModalWidget() == nullptr &&
                   QApplication::activeWindow() == &form;
        }));
        guitest::ProcessEvents();
    };

    other.Show();
    activeAfter(other, 0);
    dialog.Show();
    // Showing the dialog activates it, its handler fails once, and the box's return of activation
    // does not run the handler again.
    activeAfter(dialog, 1);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(text, "'x' is not a valid integer value");

    // A real switch from another of the program's windows runs the handler again.
    other.Show();
    activeAfter(other, 1);
    dialog.Show();
    // A real switch from other runs the handler again, for a second box.
    activeAfter(dialog, 2);
    EXPECT_EQ(activations, 2);
    EXPECT_EQ(boxes, 2);
}

TEST(ScriptedMessages, RecordAndAnswerWithoutShowingAnything) {
    guitest::TScripted scripted;
    // One queued Yes answers the first Confirm; with the queue empty the second Confirm gets
    // Cancel.
    scripted.messages.QueueAnswer(TConfirmAnswer::Yes);
    auto& messages = forms::Application->Messages();
    messages.ShowError("The file a.pdb is not a Kovarin-database");
    EXPECT_EQ(messages.Confirm("save?"), TConfirmAnswer::Yes);
    EXPECT_EQ(messages.Confirm("save?"), TConfirmAnswer::Cancel);
    // The log holds the error and both confirmations, and no real box was opened.
    EXPECT_EQ(scripted.messages.Log().size(), 3u);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
