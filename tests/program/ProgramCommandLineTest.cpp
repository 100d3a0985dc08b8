// The installed program's command line as a user meets it: --help, --version and usage errors
// answer without a display and without reading or writing any settings file.
#include "PdbBuilder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct TRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program in a folder of its own, with no display to reach and a home of its own.
TRun RunProgram(const std::vector<std::string>& arguments, const testsupport::TempDir& dir) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        const std::string name = text.substr(0, text.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            name != "HOME" && name != "XDG_CONFIG_HOME")
            environment.push_back(text);
    }
    environment.push_back("HOME=" + dir.Path());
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
        waitpid(pid, &status, 0);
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

} // namespace
