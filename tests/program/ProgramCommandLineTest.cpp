// The installed program's command line as a user meets it: --help, --version and usage errors
// answer without a display and without reading or writing any settings file; a start without a
// display says what to use instead.
#include "PdbBuilder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TRun {
    int status = -1;
    // Still running when the time given was up (and then ended by the test).
    bool running = false;
    std::string out;
    std::string err;
};

// Runs the program in a folder of its own, with no display to reach and a home of its own; the
// variables given ("NAME=value") are set on top. With a time given, a program still running then
// is ended and reported running.
TRun RunProgram(const std::vector<std::string>& arguments, const testsupport::TempDir& dir,
                const std::vector<std::string>& variables = {},
                std::optional<std::chrono::milliseconds> endAfter = std::nullopt) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            name != "HOME" && name != "XDG_CONFIG_HOME")
            environment.push_back(text);
    }
    environment.push_back("HOME=" + dir.Path());
    environment.insert(environment.end(), variables.begin(), variables.end());
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv = {KOVARIN_WINDOW_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (std::string& argument : argv)
        args.push_back(argument.data());
    args.push_back(nullptr);

    const std::string out = dir.File(".out"), err = dir.File(".err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addchdir_np(&actions, dir.Path().c_str());
    TRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data()) == 0) {
        int status = 0;
        if (endAfter) {
            const auto end = std::chrono::steady_clock::now() + *endAfter;
            while (waitpid(pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() >= end) {
                    run.running = true;
                    kill(pid, SIGKILL);
                    waitpid(pid, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else {
            waitpid(pid, &status, 0);
        }
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = testsupport::ReadFileBytes(out);
    run.err = testsupport::ReadFileBytes(err);
    ::unlink(out.c_str());
    ::unlink(err.c_str());
    return run;
}

TEST(ProgramCommandLine, AnswersWithoutADisplayAndLeavesTheSettingsAlone) {
    const std::string usage = "Usage: kovarintocsv [--user-settings | --settings FILE] [DATABASE]\n";
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out; // the start of standard output
        std::string err; // the start of standard error
    } cases[] = {
        {{"--help"}, 0, usage, ""},
        {{"--user-settings", "--help"}, 0, usage, ""},
        {{"--version"}, 0, "kovarintocsv " KOVARIN_VERSION "\n", ""},
        {{"--bogus"}, 2, "", "Unknown option 'bogus'.\n" + usage},
        {{"--settings", "s.ini", "--user-settings", "KovarinDB.pdb"}, 2, "",
         "--settings and --user-settings cannot be used together.\n"},
    };
    for (const auto& c : cases) {
        const testsupport::TempDir dir;
        const TRun run = RunProgram(c.arguments, dir);
        const std::string given = testing::PrintToString(c.arguments);
        EXPECT_EQ(run.status, c.status) << given << run.err;
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << given;
        EXPECT_EQ(run.err.substr(0, c.err.size()), c.err) << given;
        EXPECT_EQ(run.out.empty(), c.out.empty()) << given;
        EXPECT_EQ(run.err.empty(), c.err.empty()) << given;
        // No settings file, no configuration folder.
        EXPECT_TRUE(testsupport::FolderNames(dir.Path()).empty()) << given;
    }
}

constexpr const char* kNoDisplay =
    "kovarintocsv needs a graphical display; kovarintocsv-cli converts without one.\n";

// Without a display the window cannot open: the user hears what to use instead, and no settings
// file or folder is made. A display named that no one answers ends the same way, after Qt's word
// of what failed, instead of an abort.
TEST(ProgramCommandLine, WithoutADisplaySaysWhatToUseAndEndsWithStatus1) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> variables;
        bool onlyTheWord; // nothing else on standard error
    } cases[] = {
        {{}, {}, true},
        {{"--user-settings", "KovarinDB.pdb"}, {}, true},
        {{"--settings", "s.ini"}, {"DISPLAY=", "WAYLAND_DISPLAY="}, true},
        {{}, {"DISPLAY=:4711"}, false},
        {{"--user-settings"}, {"WAYLAND_DISPLAY=kovarin-test-none"}, false},
    };
    for (const auto& c : cases) {
        const testsupport::TempDir dir;
        const TRun run = RunProgram(c.arguments, dir, c.variables, std::chrono::seconds(60));
        const std::string given =
            testing::PrintToString(c.arguments) + testing::PrintToString(c.variables);
        EXPECT_EQ(run.status, 1) << given << run.err;
        const std::string word = kNoDisplay;
        if (c.onlyTheWord)
            EXPECT_EQ(run.err, word) << given;
        else
            EXPECT_TRUE(run.err.size() >= word.size() &&
                        run.err.compare(run.err.size() - word.size(), word.size(), word) == 0)
                << given << run.err;
        EXPECT_TRUE(run.out.empty()) << given;
        EXPECT_TRUE(testsupport::FolderNames(dir.Path()).empty()) << given;
    }
}

// A platform chosen for Qt is the user's word: the window starts on it without a display.
TEST(ProgramCommandLine, APlatformChosenStartsWithoutADisplay) {
    const struct {
        std::vector<std::string> arguments;
        std::vector<std::string> variables;
    } cases[] = {
        {{"-platform", "offscreen"}, {}},
        {{}, {"QT_QPA_PLATFORM=offscreen"}},
    };
    for (const auto& c : cases) {
        const testsupport::TempDir dir;
        const TRun run = RunProgram(c.arguments, dir, c.variables, std::chrono::seconds(2));
        const std::string given =
            testing::PrintToString(c.arguments) + testing::PrintToString(c.variables);
        EXPECT_TRUE(run.running) << given << " ended with status " << run.status << run.err;
        EXPECT_EQ(run.err.find("graphical display"), std::string::npos) << given << run.err;
    }
}

} // namespace
