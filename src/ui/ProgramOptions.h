// The desktop program's command line: kovarintocsv [--user-settings | --settings FILE] [DATABASE].
// It is read before the application object exists, so --help, --version and usage errors need no
// display and touch no settings file. Qt's own options (-platform, -style, ...) are let through
// for the application object.
#pragma once

#include <string>
#include <vector>

struct TProgramOptions {
    enum class TAction {
        Start,      // open the window
        Help,       // print Text to standard output, exit 0
        Version,    // the same
        UsageError, // print Text to standard error, exit 2
    };
    TAction Action = TAction::Start;
    std::string Text;
    // The settings file: --settings FILE as given, else empty.
    std::string SettingsFile;
    // --user-settings: the settings of the user's configuration folder.
    bool UserSettings = false;
    // The database to open at start, as given; empty when none.
    std::string Database;
    // Qt's -platform NAME was given: the window goes where it says, display or not.
    bool PlatformChosen = false;
};

// arguments[0] is the program's name; the others are the bytes the program was given.
TProgramOptions ReadProgramOptions(const std::vector<std::string>& arguments);
