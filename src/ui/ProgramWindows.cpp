/*
 * Builds the program's windows in a fixed order. Each public overload creates the main window
 * first, then hands it to CreateDialogs. CreateDialogs creates the About box and the three details
 * dialogs and stores each pointer twice: in the returned struct and in the main window's own
 * fields.
 */
#include "ProgramWindows.h"

#include "About.h"
#include "MainForm.h"
#include "ShowContract.h"
#include "ShowProject.h"
#include "ShowRecord.h"

#include "forms/Application.h"

namespace {

// Needs a main window that already exists, because the record, project and contract dialogs are
// constructed from its record objects, its language and its selected-line query.
TProgramWindows CreateDialogs(forms::TApplication& application, TMainForm* main) {
    TProgramWindows windows;
    windows.MainForm = main;
    windows.About = application.CreateForm<TAbout>();
    // The dialogs read the main window's long-lived objects, which live as long as the program.
    windows.ShowRecord = application.CreateForm<TShowRecord>(
        main->MainDatabase(), main->WorkRecord(), main->Language(),
        [main] { return main->SelectedEntryLine(); });
    windows.ShowProject = application.CreateForm<TShowProject>(main->ProjectRecord());
    windows.ShowContract =
        application.CreateForm<TShowContract>(main->ContractRecord(), main->Language());

    main->About = windows.About;
    main->ShowRecord = windows.ShowRecord;
    main->ShowProject = windows.ShowProject;
    main->ShowContract = windows.ShowContract;
    return windows;
}

} // namespace

TProgramWindows CreateProgramWindows(forms::TApplication& application) {
    return CreateDialogs(application, application.CreateForm<TMainForm>());
}

TProgramWindows CreateProgramWindows(forms::TApplication& application, const TIniClass& settings,
                                     const std::string& database) {
    return CreateDialogs(application, application.CreateForm<TMainForm>(settings, database));
}
