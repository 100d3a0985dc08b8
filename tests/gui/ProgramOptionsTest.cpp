// The desktop program's command line, read before the application object exists.
#include "ProgramOptions.h"

#include <gtest/gtest.h>

namespace {

using TAction = TProgramOptions::TAction;

// One command line and what reading it should give; the fields not set by an action stay empty or
// false.
struct OptionsCase {
    std::vector<std::string> arguments; // without the program's name
    TAction action;
    std::string settingsFile;
    bool userSettings;
    std::string database;
    std::string text; // a part of the text printed
};

// Lets gtest name a failing case by its argument list instead of raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << testing::PrintToString(c.arguments); }

class ProgramOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ProgramOptionsTest, ReadsTheCommandLine) {
    const OptionsCase& c = GetParam();
    std::vector<std::string> arguments = c.arguments;
    // ReadProgramOptions takes the full argument list with the program's path first, as main
    // receives it.
    arguments.insert(arguments.begin(), "/usr/bin/kovarintocsv");
    const TProgramOptions options = ReadProgramOptions(arguments);
    EXPECT_EQ(options.Action, c.action);
    EXPECT_EQ(options.SettingsFile, c.settingsFile);
    EXPECT_EQ(options.UserSettings, c.userSettings);
    EXPECT_EQ(options.Database, c.database);
    // The printed text need only contain the expected part; an empty part matches any text.
    EXPECT_NE(options.Text.find(c.text), std::string::npos) << options.Text;
}

// The help text and the message after an unknown option both contain this usage line.
const std::string Usage = "Usage: kovarintocsv [--user-settings | --settings FILE] [DATABASE]\n";

// The cases cover "--settings FILE" and "--settings=FILE", "--" ending option parsing, help
// overriding a database, and the three usage errors: conflicting settings options, a missing value
// and a second database.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ProgramOptionsTest,
    testing::Values(
        OptionsCase{{}, TAction::Start, "", false, "", ""},
        OptionsCase{{"KovarinDB.pdb"}, TAction::Start, "", false, "KovarinDB.pdb", ""},
        OptionsCase{{"--user-settings", "/b/KovarinDB.pdb"}, TAction::Start, "", true,
                    "/b/KovarinDB.pdb", ""},
        OptionsCase{{"--settings", "s.ini"}, TAction::Start, "s.ini", false, "", ""},
        OptionsCase{{"--settings=s.ini", "x.pdb"}, TAction::Start, "s.ini", false, "x.pdb", ""},
        // Qt's own options are left to the application object.
        OptionsCase{{"-platform", "offscreen", "-style=fusion", "-reverse", "x.pdb"},
                    TAction::Start, "", false, "x.pdb", ""},
        OptionsCase{{"--", "-odd.pdb"}, TAction::Start, "", false, "-odd.pdb", ""},
        // A name is kept byte for byte, whatever it holds.
        OptionsCase{{"--settings", "s\xE4.ini", "K\xF6varinDB.pdb"}, TAction::Start, "s\xE4.ini",
                    false, "K\xF6varinDB.pdb", ""},
        OptionsCase{{"--help"}, TAction::Help, "", false, "", Usage},
        OptionsCase{{"-h", "x.pdb"}, TAction::Help, "", false, "", "--user-settings"},
        OptionsCase{{"--version"}, TAction::Version, "", false, "", "kovarintocsv 1.04\n"},
        OptionsCase{{"--bogus"}, TAction::UsageError, "", false, "",
                    "Unknown option 'bogus'.\n" + Usage},
        OptionsCase{{"--settings", "s.ini", "--user-settings"}, TAction::UsageError, "", false,
                    "", "cannot be used together"},
        OptionsCase{{"--settings"}, TAction::UsageError, "", false, "", "settings"},
        OptionsCase{{"a.pdb", "b.pdb"}, TAction::UsageError, "", false, "",
                    "Only one database"}));

} // namespace
