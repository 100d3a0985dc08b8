// The program's five windows and their creation at start, in the one order the program knows:
// the main window first, then the About box and the three details dialogs.
#pragma once

#include <string>

class TIniClass;

namespace forms {
class TApplication;
}

class TMainForm;
class TAbout;
class TShowRecord;
class TShowProject;
class TShowContract;

struct TProgramWindows {
    TMainForm* MainForm = nullptr;
    TAbout* About = nullptr;
    TShowRecord* ShowRecord = nullptr;
    TShowProject* ShowProject = nullptr;
    TShowContract* ShowContract = nullptr;
};

// Creates the windows with the application, which keeps them until it ends. The main window's
// start-up (the first load with its messages included) runs to its end before the next window
// exists; the other four stay hidden and are tied to the main window, whose double clicks and
// "Über" show them. The first form an application creates is its main form.
TProgramWindows CreateProgramWindows(forms::TApplication& application);
// The same with the settings file the command line chose and the database it named (empty for
// none), which the main window opens at start.
TProgramWindows CreateProgramWindows(forms::TApplication& application, const TIniClass& settings,
                                     const std::string& database);
