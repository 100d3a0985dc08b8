// The desktop program: the main window first, its start-up run to the end before anything is
// shown, then the About box and the details dialogs, hidden, and the event loop until the main
// window closes. The command line is not read.
#include "DesktopIdentity.h"
#include "InterfaceLanguage.h"
#include "ProgramWindows.h"

#include "forms/Application.h"
#include "sources/IniClass.h"

#include <csignal>

int main(int argc, char** argv) {
    // Past a file-size limit the failing write shows its error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    forms::TApplication application(argc, argv);
    application.SetTitle("KovarinToCSV");
    SetDesktopIdentity(application);
    // Before the windows are built: each shows its captions in the language in force then, and
    // the main window takes its Language from its own wording.
    const TInterfaceLanguage language(ChooseInterfaceLanguage(TIniClass()));
    CreateProgramWindows(application);
    return application.Run();
}
