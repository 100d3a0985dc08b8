// Benchmark of the window on the benchmark database (`bench_export make FOLDER` writes it): the
// program's windows as the program creates them, the entry page in front, then five times the
// source chosen with the page's source button, each time until the three lists are built and the
// entry list is painted. Prints the time of each choice and the peak memory (VmHWM) before the
// first and after the last. Run it in its own process, on Qt's offscreen platform (the default
// without a display) or on a display.
// Usage: bench_window FOLDER
#include "MainForm.h"
#include "ProgramWindows.h"

#include "forms/Forms.h"
#include "forms/FileDialogScript.h"
#include "platform/Messages.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/resource.h>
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

// The time the program itself ran: on a busy machine the clock on the wall also counts the time
// other programs had the processor.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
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

    std::vector<double> times, cpuTimes;
    const int rounds = std::getenv("BENCH_ROUNDS") ? std::atoi(std::getenv("BENCH_ROUNDS")) : 5;
    for (int round = 0; round < rounds; ++round) {
        dialogs.QueueFileName(source);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        forms::RunEventHandler(button->OnClick);
        const auto loaded = std::chrono::steady_clock::now();
        const double cpuLoaded = ThreadCpuMilliseconds();
        rusage usage{};
        getrusage(RUSAGE_THREAD, &usage);
        if (std::getenv("BENCH_SPLIT")) std::printf("faults so far %ld\n", usage.ru_minflt);
        QApplication::processEvents();
        list->repaint();
        if (std::getenv("BENCH_SPLIT"))
            std::printf("load %.1f ms (%.1f processor), paint %.1f processor\n", std::chrono::duration<double, std::milli>(loaded - start).count(), cpuLoaded - cpuStart, ThreadCpuMilliseconds() - cpuLoaded);
        cpuTimes.push_back(ThreadCpuMilliseconds() - cpuStart);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    for (const auto& entry : messages.Log())
        std::printf("message: %s\n", entry.text.c_str());
    for (auto* series : {&times, &cpuTimes}) {
        std::printf("choice to lists on screen (ms, %s):",
                    series == &times ? "wall clock" : "processor time");
        for (const double t : *series)
            std::printf(" %.1f", t);
        std::sort(series->begin(), series->end());
        std::printf("; median %.1f\n", (*series)[series->size() / 2]);
    }
    std::printf("peak memory (VmHWM): %ld KB before the first choice, %ld KB after the last\n",
                before, StatusKilobytes("VmHWM:"));
    std::filesystem::current_path("/");
    std::filesystem::remove_all(work);
    return 0;
}
