// The GUI tests' entry point: the application object of the forms layer on Qt's offscreen platform
// (or the one the environment names), with message boxes and file dialogs answered by scripts, so
// no test ever waits for a user.
#include "forms/Application.h"
#include "forms/FileDialogScript.h"

#include "TestRun.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

static QtMessageHandler defaultHandler = nullptr;

// The offscreen platform's notes about what it cannot do (raise a window, grab the keyboard) and
// about the missing runtime folder say nothing about the program; everything else is printed.
static void FilterQtMessages(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    defaultHandler(type, context, message);
}

int main(int argc, char** argv) {
    // Offscreen unless the environment names a platform: under wine the Windows one, on the X
    // display the Windows build's tests start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    defaultHandler = qInstallMessageHandler(FilterQtMessages);
    // Qt takes its own options from the command line and leaves the others (ApplicationTest).
    char platform[] = "-platform";
    QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    char source[] = "KovarinDB.pdb";
    char* commandLine[] = {argv[0], platform, chosen.data(), source, nullptr};
    int commandLineCount = 4;
    forms::TApplication application(commandLineCount, commandLine);

    // Fallbacks for tests that set no script of their own: record and cancel.
    platform::TRecordedMessages messages;
    forms::TFileDialogScript fileDialogs;
    application.Messages().SetRecorder(&messages);
    forms::TOpenDialog::SetScript(&fileDialogs);

    const int result = testsupport::RunTests();
    forms::TOpenDialog::SetScript(nullptr);
    return result;
}
