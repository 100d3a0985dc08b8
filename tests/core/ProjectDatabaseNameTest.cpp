#include "sources/ProjectDatabaseName.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NameCase {
    const char* main;
    const char* project;
    friend void PrintTo(const NameCase& c, std::ostream* os) { *os << '"' << c.main << '"'; }
};

class ProjectDatabaseNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ProjectDatabaseNameTest, DerivesTheNameInTheSameFolder) {
    EXPECT_EQ(ProjectDatabaseName(GetParam().main), GetParam().project);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProjectDatabaseNameTest,
    testing::Values(
        // The usual backup: the two letters before the point give way to "PrDB".
        NameCase{R"(C:\Palm\Backup\KovarinDB.pdb)", R"(C:\Palm\Backup\KovarinPrDB.pdb)"},
        NameCase{"/home/u/backup/KovarinDB.pdb", "/home/u/backup/KovarinPrDB.pdb"},
        NameCase{"KovarinDB.pdb", "KovarinPrDB.pdb"}, NameCase{"ab.pdb", "PrDB.pdb"},
        NameCase{"a.b", "PrDB.b"}, NameCase{"backup", "PrDB.backup"},
        // Only the file name's last point counts.
        NameCase{"Kovarin.old.DB.pdb", "Kovarin.old.PrDB.pdb"},
        // A point in a folder name is no point of the file name, and the folder stays whole.
        NameCase{R"(C:\my.dir\file)", R"(C:\my.dir\PrDB.file)"},
        NameCase{"/home/u/x.d/a.pdb", "/home/u/x.d/PrDB.pdb"},
        NameCase{"/home/u/x.d/file", "/home/u/x.d/PrDB.file"},
        NameCase{"C:/my.dir/KovarinDB.pdb", "C:/my.dir/KovarinPrDB.pdb"},
        NameCase{R"(C:\my.dir/sub\KovarinDB.pdb)", R"(C:\my.dir/sub\KovarinPrDB.pdb)"},
        // Fewer than two characters in front of the point: they all go, the folder stays.
        NameCase{"/home/u/x.pdb", "/home/u/PrDB.pdb"},
        NameCase{R"(C:\data\x.pdb)", R"(C:\data\PrDB.pdb)"},
        NameCase{"/home/u/.pdb", "/home/u/PrDB.pdb"},
        NameCase{"/home/u/ab.pdb", "/home/u/PrDB.pdb"},
        // A name ending in a point or a separator still gets a name in that folder.
        NameCase{"/home/u/KovarinDB.", "/home/u/KovarinPrDB."},
        NameCase{"/home/u.x/", "/home/u.x/PrDB."}, NameCase{"", "PrDB."}));

// The way back from a project database to the main database beside it: "PrDB" in front of the
// file name's last point becomes "DB"; any other name has none.
TEST(MainDatabaseName, TakesThePrDBInFrontOfTheFileNamesPointBack) {
    const struct {
        const char* project;
        const char* main;
    } cases[] = {
        {"/home/u/backup/KovarinPrDB.pdb", "/home/u/backup/KovarinDB.pdb"},
        {R"(C:\Palm\Backup\KovarinPrDB.PDB)", R"(C:\Palm\Backup\KovarinDB.PDB)"},
        {"PrDB.pdb", "DB.pdb"},
        {"Kovarin.old.PrDB.pdb", "Kovarin.old.DB.pdb"},
        // No "PrDB" right in front of the file name's last point.
        {"/home/u/KovarinDB.pdb", ""},
        {"/home/u/KovarinPrDB.pdb.bak", ""},
        {"/home/u/KovarinPRDB.pdb", ""},
        {"/home/u/KovarinPrDB", ""},
        // The point and the "PrDB" of a folder's name are no part of the file's.
        {"/home/PrDB.x/file", ""},
        {"/home/u/PrDB/.pdb", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainDatabaseName(c.project), c.main) << c.project;
}

} // namespace
