/*
 * Tests the platform file helpers and the record text type by what they do in a temporary folder.
 * The checks cover which names count as files and what size they report, and when two spellings or
 * links name the same file. They also cover how an open file's stamp follows later rewrites, how
 * paths are joined, and that the output file writes every byte in order or raises an I/O error.
 * The last group covers how record text reads past its stored bytes. Each test makes its own
 * TempDir, so no test depends on another's files or on the order they run in.
 */
#include "pdb/RecordText.h"
#include "platform/Errors.h"
#include "platform/FileSystem.h"

#include "PdbBuilder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

using testsupport::TempDir;

namespace {

// A folder, a missing name and the empty name all count as no file, and a size of -1 marks a name
// that is not a regular file. Opening a folder for input must raise instead of reading it.
TEST(FileSystem, FoldersAreNotFiles) {
    TempDir dir;
    testsupport::WriteFileBytes(dir.File("a"), "x");
    EXPECT_TRUE(platform::FileExists(dir.File("a")));
    EXPECT_FALSE(platform::FileExists(dir.Path()));
    EXPECT_FALSE(platform::FileExists(dir.File("b")));
    EXPECT_FALSE(platform::FileExists(""));
    EXPECT_EQ(platform::FileSize(dir.File("a")), 1);
    EXPECT_EQ(platform::FileSize(dir.Path()), -1);
    EXPECT_THROW(platform::TInputFile{dir.Path()}, platform::EInOutError);
}

TEST(FileSystem, SameFileSeesThroughSpellingsAndLinks) {
    TempDir dir;
    testsupport::WriteFileBytes(dir.File("a.pdb"), "x");
    // The sub folder has to exist so that sub/.. resolves back to the temporary folder itself.
    std::filesystem::create_directory(dir.File("sub"));
    testsupport::MakeLink(dir.File("a.pdb"), dir.File("link.pdb"));
    EXPECT_TRUE(platform::SameFile(dir.File("a.pdb"), dir.File("sub/../a.pdb")));
    EXPECT_TRUE(platform::SameFile(dir.File("a.pdb"), dir.File("link.pdb")));
    // A doubled slash and a dot part are further spellings of the same path.
    EXPECT_TRUE(platform::SameFile(dir.File("a.pdb"), dir.Path() + "//./a.pdb"));
    // b.pdb does not exist yet; it is created below, so the second check shows that two existing
    // files with equal contents are still not the same file.
    EXPECT_FALSE(platform::SameFile(dir.File("a.pdb"), dir.File("b.pdb")));
#ifdef _WIN32 // Windows' own spellings
    // Windows takes backslashes as separators and compares names without regard to case.
    EXPECT_TRUE(platform::SameFile(dir.File("a.pdb"), dir.Path() + "\\sub\\..\\A.PDB"));
#endif
    testsupport::WriteFileBytes(dir.File("b.pdb"), "x");
    EXPECT_FALSE(platform::SameFile(dir.File("a.pdb"), dir.File("b.pdb")));
}

// An open file's stamp is the stamp of that file as it is now.
TEST(FileSystem, AnOpenFilesStampFollowsTheFile) {
    TempDir dir;
    testsupport::WriteFileBytes(dir.File("a"), "abc");
    const platform::TInputFile file(dir.File("a"));
    // Taken by name while the file is open, so both stamps describe the same file at the same
    // moment.
    const platform::TFileStamp before = platform::FileStamp(dir.File("a"));
    EXPECT_TRUE(before.exists);
    EXPECT_TRUE(file.Stamp() == before);
    // The rewrite keeps the same inode but grows the file from 3 to 4 bytes, so the open handle's
    // Stamp must report the new size, not the one seen at open.
    testsupport::WriteFileBytes(dir.File("a"), "abcd");
    EXPECT_EQ(file.Stamp().inode, before.inode);
    EXPECT_EQ(file.Stamp().size, 4);
}

// A trailing slash on the folder is not doubled, and the root folder yields exactly one slash.
TEST(FileSystem, JoinPathPutsOneSlashBetween) {
    EXPECT_EQ(platform::JoinPath("/", "KovarinToCSV.ini"), "/KovarinToCSV.ini");
    EXPECT_EQ(platform::JoinPath("/tools/conv", "KovarinToCSV.ini"), "/tools/conv/KovarinToCSV.ini");
    EXPECT_EQ(platform::JoinPath("/tools/conv/", "x"), "/tools/conv/x");
}

TEST(FileSystem, OutputFileWritesExactBytesAndReportsAFullDisk) {
    TempDir dir;
    {
        platform::TOutputFile out(dir.File("o.csv"));
        // The explicit length of 5 keeps the embedded NUL in the string, so NUL and CR LF must
        // reach the file unchanged.
        out.Write(std::string("a\0b\r\n", 5));
        out.Write(std::string(200000, 'z')); // larger than the buffer
        out.Write(std::string_view()); // nothing, from no address
        out.Close();
    }
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("o.csv")),
              std::string("a\0b\r\n", 5) + std::string(200000, 'z'));
    // Pieces that end short of, exactly at and past the buffer's end, and span it several times:
    // every byte lands once, in its place.
    {
        std::string expected;
        platform::TOutputFile out(dir.File("p.csv"));
        // The running totals after each piece are 1, 65535, 65536, 65538, 131074, 262147, 262154,
        // 327689, 427689 and 427692 bytes.
        for (const std::size_t size : {1, 65534, 1, 2, 65536, 131073, 7, 65535, 100000, 3}) {
            std::string piece(size, '\0');
            for (char& c : piece)
                c = static_cast<char>('a' + expected.size() % 23), expected += c;
            out.Write(piece);
        }
        out.Close();
        EXPECT_EQ(testsupport::ReadFileBytes(dir.File("p.csv")), expected);
    }
#ifndef _WIN32 // Windows has no device that is always full
    // GTEST_SKIP ends the test here; the checks above have already run.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    platform::TOutputFile full("/dev/full");
    // The error may come from Write, when the buffer is flushed, or only from Close, and the block
    // accepts either.
    EXPECT_THROW(
        {
            full.Write(std::string(100000, 'x'));
            full.Close();
        },
        platform::EInOutError);
#endif
}

TEST(FileSystem, InOutErrorCarriesTextAndName) {
    try {
        // Opening for output in a folder that does not exist must raise, so reaching FAIL means
        // the open succeeded.
        platform::TOutputFile out("/nonexistent-folder/out.csv");
        FAIL();
    } catch (const platform::EInOutError& error) {
        EXPECT_EQ(error.FileName(), "/nonexistent-folder/out.csv");
        EXPECT_FALSE(error.SystemText().empty());
        // The file name must appear in the message text itself, not only through FileName().
        EXPECT_NE(std::string(error.what()).find("/nonexistent-folder/out.csv"), std::string::npos);
    }
}

// Reads past the stored bytes give NUL up to a held limit of 10000. A 12000-byte input keeps only
// 10000 bytes, and Slice(9998, 5) returns just bytes 9998 and 9999, even though only 5 bytes were
// stored.
TEST(RecordText, ReadsNulPastItsBytesAndHoldsNoMoreThanTenThousand) {
    const TRecordText text(std::string("ab\0cd", 5));
    EXPECT_EQ(text[1], 'b');
    EXPECT_EQ(text[2], '\0');
    EXPECT_EQ(text[3], 'c');
    EXPECT_EQ(text[5], '\0');
    EXPECT_EQ(text[20000], '\0');
    // Bytes 1 to 6: b, NUL, c and d from the input, then two NULs past its end.
    EXPECT_EQ(text.Slice(1, 6), std::string("b\0cd\0\0", 6));
    EXPECT_EQ(text.Slice(9998, 5).size(), 2u);
    EXPECT_EQ(text.ZeroTerminated(0), "ab");
    EXPECT_EQ(text.ZeroTerminated(3), "cd");
    // The second argument caps the length, so starting at byte 3 gives only c even though d comes
    // before the next NUL.
    EXPECT_EQ(text.ZeroTerminated(3, 1), "c");
    EXPECT_EQ(text.ZeroTerminated(50), "");
    EXPECT_EQ(TRecordText(std::string(12000, 'x')).HeldLength(), 10000u);
    // Trailing NULs do not affect equality, because both texts read the same at every index.
    EXPECT_EQ(TRecordText("ab"), TRecordText(std::string("ab\0\0", 4)));
    EXPECT_FALSE(TRecordText("ab") == TRecordText("abc"));
    EXPECT_TRUE(TRecordText().StartsWithNul());
}

} // namespace

#ifndef _WIN32 // Windows has no named pipes in its file system
namespace {

// Opening a named pipe for reading blocks until a writer appears. The test expects an immediate
// EInOutError instead, and the same size of -1 as for other names that are not regular files.
TEST(FileSystem, ANamedPipeIsRefusedInsteadOfWaitedFor) {
    TempDir dir;
    const auto pipe = dir.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_THROW(platform::TInputFile{pipe}, platform::EInOutError);
    EXPECT_EQ(platform::FileSize(pipe), -1);
}

} // namespace
#endif

namespace {

// x.ini never exists here, so the match must come from the names and folders alone: dot parts, a
// folder link on POSIX, and case and backslashes on Windows. The empty name matches nothing.
TEST(FileSystem, SameFileOrPlaceKnowsAFileBeforeItExists) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("sub"));
#ifndef _WIN32 // a link to a folder needs rights Windows users seldom have
    std::filesystem::create_directory_symlink(dir.File("sub"), dir.File("alias"));
#endif
    const struct {
        std::string a, b;
        bool same;
    } cases[] = {
        {dir.File("sub/x.ini"), dir.File("sub/x.ini"), true},
        {dir.File("sub/x.ini"), dir.File("sub/../sub/./x.ini"), true},
#ifdef _WIN32
        {dir.File("sub/x.ini"), dir.Path() + "\\SUB\\.\\X.ini", true},
#else
        {dir.File("sub/x.ini"), dir.File("alias/x.ini"), true},
#endif
        {dir.File("sub/x.ini"), dir.File("sub/y.ini"), false},
        {dir.File("sub/x.ini"), "", false},
    };
    // The streamed pair names the failing case in the test output.
    for (const auto& c : cases)
        EXPECT_EQ(platform::SameFileOrPlace(c.a, c.b), c.same) << c.a << " / " << c.b;
}

} // namespace
