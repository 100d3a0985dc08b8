// Benchmark of the window on the benchmark database (`bench_export make FOLDER` writes it): the
// program's windows as the program creates them, the entry page in front, then five times the
// source chosen with the page's source button, each time until the three lists are built and the
// entry list is painted. Prints for each choice the time on the wall clock and the processor time
// (on a busy machine the wall clock also counts other programs' time), split into the load and
// the painting, and the peak memory (VmHWM) before the first choice and after the last. The first
// choice runs in fresh memory, as a user's first choice does. Run it in its own process, on Qt's
// offscreen platform (the default without a display) or on a display.
// Usage: bench_window FOLDER
#include "MainForm.h"
#include "ProgramWindows.h"

#include "forms/FileDialogScript.h"
#include "forms/Forms.h"
#include "platform/Messages.h"
#include "platform/Process.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::char_traits<char>::length(field));
    return -1;
}

double WallMilliseconds() {
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ProcessorMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <class T> T* Named(QWidget& window, const char* name) {
    return dynamic_cast<T*>(window.findChild<QWidget*>(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_window FOLDER\n");
        return 2;
    }
    const std::string source = std::filesystem::absolute(argv[1]) / "KovarinDB.pdb";
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // As the program's start does (src/ui/main.cpp).
    platform::PrepareWindowProcess();
    // A settings file of its own, so the window starts as on a first start.
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("bench_window." + std::to_string(getpid()));
    std::filesystem::create_directories(work);
    std::filesystem::current_path(work);

    int qtArgc = 1;
    forms::TApplication application(qtArgc, argv);
    application.SetTitle("KovarinToCSV");
    platform::TRecordedMessages messages;
    application.Messages().SetRecorder(&messages);
    forms::TFileDialogScript dialogs;
    forms::TOpenDialog::SetScript(&dialogs);

    const TProgramWindows windows = CreateProgramWindows(application);
    TMainForm& main = *windows.MainForm;
    main.Show();
    Named<forms::TTabbedNotebook>(main, "TPage")->SetActivePage("Einträge");
    QApplication::processEvents();
    auto* button = Named<forms::TButton>(main, "SetSourceDisplayButton");
    auto* list = Named<QWidget>(main, "DisplayList");
    const long before = StatusKilobytes("VmHWM:");

    std::vector<double> wall, processor;
    for (int choice = 1; choice <= 5; ++choice) {
        dialogs.QueueFileName(source);
        const double wallStart = WallMilliseconds(), processorStart = ProcessorMilliseconds();
        forms::RunEventHandler(button->OnClick);
        const double loaded = ProcessorMilliseconds();
        QApplication::processEvents();
        list->repaint();
        wall.push_back(WallMilliseconds() - wallStart);
        processor.push_back(ProcessorMilliseconds() - processorStart);
        std::printf("choice %d: %.1f ms on the wall clock, %.1f ms of processor time (load %.1f, "
                    "paint %.1f)\n",
                    choice, wall.back(), processor.back(), loaded - processorStart,
                    processor.back() - (loaded - processorStart));
    }
    for (const auto& entry : messages.Log())
        std::printf("message: %s\n", entry.text.c_str());
    std::sort(wall.begin(), wall.end());
    std::sort(processor.begin(), processor.end());
    std::printf("median: %.1f ms on the wall clock, %.1f ms of processor time\n", wall[2],
                processor[2]);
    std::printf("peak memory (VmHWM): %ld KB before the first choice, %ld KB after the last\n",
                before, StatusKilobytes("VmHWM:"));
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work);
    return 0;
}
