// The desktop program: the main window first, its start-up run to the end before anything is
// shown, then the event loop until the main window closes. The command line is not read.
#include "MainForm.h"

#include "forms/Application.h"

int main(int argc, char** argv) {
    forms::TApplication application(argc, argv);
    application.SetTitle("KovarinToCSV");
    application.CreateForm<TMainForm>();
    return application.Run();
}
