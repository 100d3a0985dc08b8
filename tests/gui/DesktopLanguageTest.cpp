// The window's language from a Linux desktop's locale variables, when the settings file has no
// "Interface" key: English for an English desktop only.
#include "InterfaceLanguage.h"
#include "ProgramTestSupport.h"
#include "ProgramWindows.h"
#include "sources/IniClass.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>

namespace {

// The desktop's language is read once a process, so each desktop gets a run of this test program
// of its own, with only this test and every variable the language is read from set; that run
// starts the window as the program does and checks it.
TEST(DesktopLanguage, TheEnvironmentChoosesTheWindow) {
    if (const char* expected = std::getenv("KOVARIN_EXPECTED_INTERFACE")) {
        // Chosen from a folder without a settings file, as the program chooses it.
        std::optional<TInterfaceLanguage> inForce;
        {
            const testsupport::TempDir empty;
            const testsupport::ScopedCurrentDirectory noSettings(empty.Path());
            inForce.emplace(ChooseInterfaceLanguage(TIniClass()));
        }
        programtest::TProgramInFolder program(true);
        EXPECT_EQ(program.windows.MainForm->Language(), expected);
        EXPECT_EQ(
            programtest::Control<forms::TGroupBox>(*program.windows.MainForm, "StatisticGroupBox")
                ->Caption(),
            std::string(expected) == "English" ? "Statistics" : "Statistik");
        return;
    }
    struct Desktop {
        const char* expected;
        const char* language; // LANGUAGE
        const char* lang;     // LANG
    };
    const Desktop desktops[] = {
        {"English", "en", "C.UTF-8"},     {"English", "", "en_GB.UTF-8"},
        {"German", "", "de_DE.UTF-8"},    {"German", "", "C"},
        {"German", "", "fr_FR.UTF-8"},    {"German", "fr:en", "en_US.UTF-8"},
    };
    const testing::TestInfo& test = *testing::UnitTest::GetInstance()->current_test_info();
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    for (const Desktop& desktop : desktops) {
        const std::string command =
            std::string("env LC_ALL= LC_MESSAGES= QT_QPA_PLATFORM=offscreen LANGUAGE='") +
            desktop.language + "' LANG='" + desktop.lang + "' KOVARIN_EXPECTED_INTERFACE=" +
            desktop.expected + " '" + self + "' --gtest_filter=" + test.test_suite_name() + "." +
            test.name() + " 2>&1";
        FILE* run = ::popen(command.c_str(), "r");
        ASSERT_NE(run, nullptr);
        std::string output;
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
            output.append(buffer, got);
        const int status = ::pclose(run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "LANGUAGE=" << desktop.language << " LANG=" << desktop.lang << "\n" << output;
        EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
    }
}

} // namespace
