// The desktop program: its command line read first (help, version and usage errors end here, with
// no display and no settings file touched, and so does a start without a display), then the main
// window, its start-up run to the end before anything is shown, the About box and the details
// dialogs, hidden, and the event loop until the main window closes.
#include "DesktopIdentity.h"
#include "InterfaceLanguage.h"
#include "ProgramOptions.h"
#include "ProgramWindows.h"

#include "forms/Application.h"
#include "platform/Errors.h"
#include "platform/Process.h"
#include "platform/UserFolders.h"
#include "sources/IniClass.h"
#include "sources/UserSettings.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kNoDisplay =
    "kovarintocsv needs a graphical display; kovarintocsv-cli converts without one.\n";

// Qt's own platform chosen, on the command line or in the environment: it may need no display
// (offscreen), and what it needs is the chooser's business.
bool PlatformChosen(const TProgramOptions& options) {
    return options.PlatformChosen || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Qt ends the program by abort when its platform cannot start, with advice meant for those who
// ship it. A display named but not reached ends the same way as none: with the word to use the
// command line instead, and status 1. Qt's warnings before it, which say what failed, stay.
QtMessageHandler qtMessageHandler = nullptr;

void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        qtMessageHandler(type, context, text);
        return;
    }
    std::fputs(kNoDisplay, stderr);
    // Half-way through the application object's construction nothing is left to tidy up.
    std::_Exit(1);
}

// The settings file the command line chose: the user's, one named, or the working folder's.
TIniClass ChosenSettings(const TProgramOptions& options) {
    if (options.UserSettings)
        return TIniClass(PrepareUserSettingsFile());
    if (!options.SettingsFile.empty())
        return TIniClass(platform::AbsoluteFileName(options.SettingsFile));
    return TIniClass();
}

} // namespace

int main(int argc, char** argv) {
    const TProgramOptions options = ReadProgramOptions(platform::CommandLineArguments(argc, argv));
    if (options.Action != TProgramOptions::TAction::Start)
        platform::UseStartingConsole();
    switch (options.Action) {
    case TProgramOptions::TAction::Help:
    case TProgramOptions::TAction::Version:
        std::fputs(options.Text.c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    case TProgramOptions::TAction::UsageError:
        std::fputs(options.Text.c_str(), stderr);
        return 2;
    case TProgramOptions::TAction::Start:
        break;
    }

    const bool platformChosen = PlatformChosen(options);
    if (!platformChosen && !platform::DisplayNamed()) {
        std::fputs(kNoDisplay, stderr);
        return 1;
    }
    platform::PrepareWindowProcess();
    if (!platformChosen)
        qtMessageHandler = qInstallMessageHandler(EndWithoutDisplay);
    forms::TApplication application(argc, argv);
    if (!platformChosen)
        qInstallMessageHandler(qtMessageHandler);
    application.SetTitle("KovarinToCSV");
    SetDesktopIdentity(application);
    const TIniClass settings = ChosenSettings(options);
    // The language is read from the settings file: a file the window cannot use is told of now.
    settings.KeepUnwrittenValues(
        [](const platform::EKovarinError& error) { forms::Application->ShowException(error); });
    // Before the windows are built: each shows its captions in the language in force then, and
    // the main window takes its Language from its own wording.
    const TInterfaceLanguage language(ChooseInterfaceLanguage(settings));
    CreateProgramWindows(application, settings, options.Database);
    return application.Run();
}
