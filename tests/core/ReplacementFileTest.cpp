// A new version of a file: takes the file's place only when committed, never gains a right the
// user lacks, keeps owner, permissions and links where a rename would lose them, and leaves
// nothing behind however the program ends.
#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"

#include "PdbBuilder.h"
#include "UnwritableFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#ifdef _WIN32
#include <cstdlib>
#include <windows.h>
#else
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using testsupport::FolderNames;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

// Both ways a system may offer temporary files (Windows has named ones only).
struct Way {
    const char* name;
    bool named;
};
#ifdef _WIN32
const Way kWays[] = {{"named temporary", true}};
#else
const Way kWays[] = {{"unnamed temporary", false}, {"named temporary", true}};
#endif

// Neither the check nor a replacement gets past a file the user may not write: both fail naming it
// with the system's reason, and the file and its folder stay as they were.
void ExpectNeverReplaced(const TempDir& dir, const std::string& file, const std::string& why) {
    const std::string bytes = ReadFileBytes(file);
    const auto namesBefore = FolderNames(dir.Path());
    for (const auto& attempt : {+[](const std::string& name) { platform::CheckReplaceable(name); },
                                +[](const std::string& name) {
                                    platform::TReplacementFile replacement(name);
                                    replacement.Write("new");
                                    replacement.Commit();
                                }}) {
        try {
            attempt(file);
            ADD_FAILURE() << "no error";
        } catch (const platform::EInOutError& error) {
            EXPECT_EQ(error.FileName(), file);
            EXPECT_EQ(error.SystemText(), why);
        }
        EXPECT_EQ(ReadFileBytes(file), bytes);
        EXPECT_EQ(FolderNames(dir.Path()), namesBefore);
    }
}

TEST(ReplacementFile, ANameRelativeToTheWorkingFolderIsReplacedThere) {
    TempDir dir;
    WriteFileBytes(dir.File("out.csv"), "old");
    const testsupport::ScopedCurrentDirectory here(dir.Path());
    for (const char* name : {"out.csv", "fresh.csv"}) {
        platform::TReplacementFile replacement(name);
        replacement.Write("new");
        replacement.Commit();
    }
    EXPECT_EQ(ReadFileBytes(dir.File("out.csv")), "new");
    EXPECT_EQ(ReadFileBytes(dir.File("fresh.csv")), "new");
    EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"fresh.csv", "out.csv"}));
}

TEST(ReplacementFile, TakesEffectOnlyWhenCommittedAndLeavesNothingBehind) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        std::optional<platform::TNamedTemporariesOverride> named;
        if (way.named)
            named.emplace();
        TempDir dir;
        // The longest name a folder can hold: the temporary name must not grow from it.
        for (const std::string& base : {std::string("out.xlsx"), std::string(255, 'n')}) {
            const auto file = dir.File(base);
            WriteFileBytes(file, "old");
            {
                platform::TReplacementFile replacement(file);
                replacement.Write("half of the new");
                EXPECT_EQ(ReadFileBytes(file), "old");
                const auto names = FolderNames(dir.Path());
                EXPECT_EQ(names.size(), way.named ? 2u : 1u);
                for (const auto& name : names) {
                    if (name != base) {
                        EXPECT_LE(name.size(), 16u) << name;
                    }
                }
            } // dropped: a failed run
            EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{base});
            EXPECT_EQ(ReadFileBytes(file), "old");

            platform::TReplacementFile replacement(file);
            replacement.Write("new");
            // The first step writes the new version out and gives it a short name; the file
            // itself is still the old one.
            replacement.Prepare();
            EXPECT_EQ(ReadFileBytes(file), "old");
            const auto prepared = FolderNames(dir.Path());
            ASSERT_EQ(prepared.size(), 2u);
            for (const auto& name : prepared) {
                if (name != base) {
                    EXPECT_LE(name.size(), 16u) << name;
                }
            }
            replacement.Commit();
            EXPECT_EQ(ReadFileBytes(file), "new");
            EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{base});
            std::filesystem::remove(file);
        }
        // Prepared but never committed: the short name goes too.
        {
            platform::TReplacementFile replacement(dir.File("fresh.csv"));
            replacement.Write("x");
            replacement.Prepare();
        }
        EXPECT_TRUE(FolderNames(dir.Path()).empty());
        EXPECT_THROW(platform::TReplacementFile(dir.File("no/such/folder/x")),
                     platform::EInOutError);
    }
}

} // namespace

#ifndef _WIN32 // owners, permission bits, devices, named pipes and signals of POSIX systems
namespace {

struct stat Stat(const std::string& name) {
    struct stat info {};
    EXPECT_EQ(::stat(name.c_str(), &info), 0) << name;
    return info;
}

TEST(ReplacementFile, ANewFileGetsTheUmasksOrTheUsersPermissionsAndAReplacedOneKeepsItsOwn) {
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        std::optional<platform::TNamedTemporariesOverride> named;
        if (way.named)
            named.emplace();
        TempDir dir;
        const auto kept = dir.File("kept.csv");
        WriteFileBytes(kept, "old");
        ::chmod(kept.c_str(), 0640);
        const auto keptPrivate = dir.File("kept.ini");
        WriteFileBytes(keptPrivate, "old");
        ::chmod(keptPrivate.c_str(), 0644);
        const mode_t mask = ::umask(027);
        const struct {
            std::string file;
            platform::TNewFileAccess access;
            unsigned mode;
        } cases[] = {
            {kept, platform::TNewFileAccess::Usual, 0640u},
            {dir.File("fresh.csv"), platform::TNewFileAccess::Usual, 0640u}, // 0666 less the umask
            // Asked to be the user's alone: a new file is; an existing one keeps its own bits.
            {keptPrivate, platform::TNewFileAccess::OwnerOnly, 0644u},
            {dir.File("fresh.ini"), platform::TNewFileAccess::OwnerOnly, 0600u},
        };
        for (const auto& c : cases) {
            platform::TReplacementFile replacement(c.file, c.access);
            replacement.Write("new");
            replacement.Commit();
        }
        ::umask(mask);
        for (const auto& c : cases) {
            EXPECT_EQ(Stat(c.file).st_mode & 07777, c.mode) << c.file;
            EXPECT_EQ(ReadFileBytes(c.file), "new") << c.file;
        }
    }
}

TEST(ReplacementFile, AFileWithOtherLinksOrAnotherOwnerIsWrittenInPlace) {
    TempDir dir;
    const auto file = dir.File("out.xlsx");
    const auto other = dir.File("other-link.xlsx");
    WriteFileBytes(file, std::string(100000, 'o'));
    std::filesystem::create_hard_link(file, other);
    ::chmod(file.c_str(), 0604);
    // Root may give the file away; a user cannot, and the links suffice then.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(file.c_str(), 4242, 4343), 0);
    }
    const struct stat before = Stat(file);

    platform::TReplacementFile replacement(file);
    replacement.Write("new");
    replacement.Prepare();
    EXPECT_EQ(ReadFileBytes(other), std::string(100000, 'o'));
    replacement.Commit();

    const struct stat after = Stat(file);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2u);
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(ReadFileBytes(other), "new"); // and no longer than the new version
    EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"other-link.xlsx", "out.xlsx"}));

    // A file the user may write in a folder the user may not change (which does not bind root).
    if (!root) {
        std::filesystem::create_directory(dir.File("locked"));
        const auto locked = dir.File("locked/out.csv");
        WriteFileBytes(locked, "old");
        ::chmod(dir.File("locked").c_str(), 0555);
        {
            platform::TReplacementFile replacement(locked);
            replacement.Write("new");
            replacement.Commit();
        }
        ::chmod(dir.File("locked").c_str(), 0755);
        EXPECT_EQ(ReadFileBytes(locked), "new");
    }

    // A device and a named pipe with a reader get the new version written into them.
    platform::TReplacementFile toNull("/dev/null");
    toNull.Write("x");
    toNull.Commit();
    const auto pipe = dir.File("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        platform::TReplacementFile toPipe(pipe);
        toPipe.Write("through the pipe");
        toPipe.Commit();
    }
    char received[64] = {};
    EXPECT_EQ(::read(reader, received, sizeof received), 16);
    EXPECT_EQ(std::string(received), "through the pipe");
    ::close(reader);
}

TEST(ReplacementFile, AFileTheUserMayNotWriteIsNeverReplaced) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* why;
    };
    std::vector<Case> cases = {{"busy", "Text file busy"}};
    // Permissions do not bind root; a running program's file binds everyone.
    if (::geteuid() != 0)
        cases.push_back({"read-only", "Permission denied"});
    testsupport::BusyProgramFile busy(dir.File("busy"));
    ASSERT_TRUE(busy.Running());
    WriteFileBytes(dir.File("read-only"), "old");
    ::chmod(dir.File("read-only").c_str(), 0444);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNeverReplaced(dir, dir.File(c.name), c.why);
    }
}

// What ends a program while it writes a replacement, run in a child process.
struct Ending {
    const char* name;
    int signal;
    bool named;    // the temporaries of systems without unnamed files
    bool prepared; // between the two steps of the commit: the new version has a short name
    bool ignored;  // the program ignores the signal
};

TEST(ReplacementFile, NothingIsLeftBehindWhenASignalEndsTheProgram) {
    const Ending endings[] = {
        {"SIGHUP", SIGHUP, true, false, false},
        {"SIGINT", SIGINT, true, false, false},
        {"SIGTERM", SIGTERM, true, false, false},
        {"SIGPIPE", SIGPIPE, true, false, false},
        {"SIGTERM between the steps", SIGTERM, false, true, false},
        {"SIGTERM between the steps, named", SIGTERM, true, true, false},
        // Nothing can run at SIGKILL: an unnamed file goes with the process.
        {"SIGKILL", SIGKILL, false, false, false},
        {"ignored SIGPIPE", SIGPIPE, true, false, true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        TempDir dir;
        const auto file = dir.File("out.xlsx");
        WriteFileBytes(file, "old");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (ending.ignored)
                std::signal(ending.signal, SIG_IGN);
            {
                std::optional<platform::TNamedTemporariesOverride> named;
                if (ending.named)
                    named.emplace();
                platform::TReplacementFile replacement(file);
                replacement.Write("half of the new");
                if (ending.prepared)
                    replacement.Prepare();
                ::raise(ending.signal);
            }
            // Only an ignored signal comes back here; the program goes on as it would.
            ::_exit(42);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (ending.ignored) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << status;
        } else {
            // The shell's exit status is then 128 plus the signal's number.
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), ending.signal);
        }
        EXPECT_EQ(ReadFileBytes(file), "old");
        EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"out.xlsx"});
    }
}

// A link that another user planted in a folder everyone may write (/tmp) would lead the export
// onto a file of the user's: it is refused, whether the file it leads to exists or not, while the
// user's own links, and links in folders of their owners' own, are followed.
TEST(ReplacementFile, ALinkPlantedByAnotherUserInAStickyFolderIsNotFollowed) {
    TempDir dir;
    const auto shared = dir.File("shared");
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const auto notes = dir.File("notes.txt");
    WriteFileBytes(notes, "the user's notes");
    // Only root can give a link to another user; the user's own link is followed in any case.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* link;
        std::string target;
        bool planted;       // belongs to another user
        const char* folder; // where the link lies
        bool followed;
    };
    std::vector<Case> cases = {
        {"own.xlsx", notes, false, "shared", true},
        {"own-to-new.xlsx", dir.File("own-new.txt"), false, "shared", true},
    };
    if (root) {
        cases.push_back({"planted.xlsx", notes, true, "shared", false});
        cases.push_back(
            {"planted-to-new.xlsx", dir.File("planted-new.txt"), true, "shared", false});
        // A folder that is not everyone's: its owner decides which links it holds.
        cases.push_back({"theirs.xlsx", notes, true, "", true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        const std::string link = *c.folder ? shared + "/" + c.link : dir.File(c.link);
        WriteFileBytes(notes, "the user's notes");
        testsupport::MakeLink(c.target, link);
        if (c.planted) {
            ASSERT_EQ(::lchown(link.c_str(), 4242, 4242), 0);
        }
        if (!c.followed) {
            try {
                platform::CheckReplaceable(link);
                ADD_FAILURE() << "checked as replaceable";
            } catch (const platform::EInOutError& error) {
                EXPECT_EQ(error.SystemText(), "Permission denied");
            }
        }
        try {
            platform::TReplacementFile replacement(link);
            replacement.Write("export");
            replacement.Commit();
            EXPECT_TRUE(c.followed);
        } catch (const platform::EInOutError& error) {
            EXPECT_FALSE(c.followed) << error.what();
            EXPECT_EQ(error.FileName(), link);
            EXPECT_EQ(error.SystemText(), "Permission denied");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        if (c.followed) {
            EXPECT_EQ(ReadFileBytes(c.target), "export");
        } else if (c.target == notes) {
            EXPECT_EQ(ReadFileBytes(notes), "the user's notes");
        } else {
            EXPECT_FALSE(std::filesystem::exists(c.target)); // not even created
        }
    }
}

// A file written in place from a copy (here: one with another link) gets the room the new version
// needs before its first byte changes: a size limit or a full disk then fails the run with the old
// file whole. Run in a child, whose file size limit ends with it.
TEST(ReplacementFile, AFileWrittenInPlaceIsNeverLeftHalfOldHalfNew) {
    TempDir dir;
    const auto file = dir.File("out.csv");
    const std::string old(3000, 'o');
    WriteFileBytes(file, old);
    std::filesystem::create_hard_link(file, dir.File("other-link.csv"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        int status = 1;
        try {
            platform::TReplacementFile replacement(file);
            replacement.Write(std::string(10000, 'n'));
            replacement.Prepare();
            // The copy is complete; only the file itself may not grow past 4 KiB now.
            const struct rlimit limit { 4096, 4096 };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            replacement.Commit();
        } catch (const platform::EInOutError& error) {
            status = error.SystemText() == "File too large" ? 0 : 2;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFileBytes(file), old);
    EXPECT_EQ(FolderNames(dir.Path()), (std::set<std::string>{"other-link.csv", "out.csv"}));
}

// The new version is readable by the user alone while another user could open it: under a name in
// any folder, and as the copy built aside in the folder for temporary files.
TEST(ReplacementFile, TheNewVersionIsTheUsersAloneWhileItIsWritten) {
    TempDir dir;
    TempDir temporaries;
    const char* previous = std::getenv("TMPDIR");
    const std::string kept = previous ? previous : "";
    ::setenv("TMPDIR", temporaries.Path().c_str(), 1);
    const mode_t mask = ::umask(022);
    WriteFileBytes(dir.File("linked.csv"), "old");
    std::filesystem::create_hard_link(dir.File("linked.csv"), dir.File("other-link.csv"));
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        std::optional<platform::TNamedTemporariesOverride> named;
        if (way.named)
            named.emplace();
        struct Case {
            const char* file;
            bool aside; // built in the folder for temporary files
        };
        for (const Case& c : {Case{"linked.csv", true}, Case{"fresh.csv", false}}) {
            SCOPED_TRACE(c.file);
            platform::TReplacementFile replacement(dir.File(c.file));
            replacement.Write("new");
            const bool privateCopy = way.named || c.aside;
            EXPECT_EQ(Stat(replacement.WriterName()).st_mode & 0777, privateCopy ? 0600u : 0644u);
            replacement.Commit();
            EXPECT_EQ(Stat(dir.File(c.file)).st_mode & 0777, 0644u);
            std::filesystem::remove(dir.File("fresh.csv"));
        }
    }
    ::umask(mask);
    if (previous)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
}

} // namespace
#endif

#ifdef _WIN32 // the Windows forms: links, attributes, files held by others, the console's events
namespace {

bool Hidden(const std::string& name) {
    const DWORD attributes = ::GetFileAttributesW(std::filesystem::u8path(name).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN);
}

TEST(ReplacementFile, AReplacedFileKeepsItsAttributesAndOneWithOtherLinksIsWrittenInPlace) {
    TempDir dir;
    const auto hidden = dir.File("hidden.csv");
    WriteFileBytes(hidden, "old");
    ::SetFileAttributesW(std::filesystem::u8path(hidden).c_str(), FILE_ATTRIBUTE_HIDDEN);
    {
        platform::TReplacementFile replacement(hidden);
        replacement.Write("new");
        replacement.Commit();
    }
    EXPECT_EQ(ReadFileBytes(hidden), "new");
    EXPECT_TRUE(Hidden(hidden));

    const auto file = dir.File("out.xlsx");
    const auto other = dir.File("other-link.xlsx");
    WriteFileBytes(file, std::string(100000, 'o'));
    std::filesystem::create_hard_link(file, other);
    const platform::TFileStamp before = platform::FileStamp(file);
    {
        platform::TReplacementFile replacement(file);
        replacement.Write("new");
        replacement.Prepare();
        EXPECT_EQ(ReadFileBytes(other), std::string(100000, 'o'));
        replacement.Commit();
    }
    EXPECT_EQ(platform::FileStamp(file).inode, before.inode);
    EXPECT_EQ(ReadFileBytes(other), "new"); // and no longer than the new version
    EXPECT_EQ(FolderNames(dir.Path()),
              (std::set<std::string>{"hidden.csv", "other-link.xlsx", "out.xlsx"}));

    // A device gets the new version written into it.
    platform::TReplacementFile toNull("NUL");
    toNull.Write("x");
    toNull.Commit();
}

TEST(ReplacementFile, AFileTheUserMayNotWriteIsNeverReplaced) {
    TempDir dir;
    // Windows refuses a writer both a read-only file and one that another program holds open
    // without sharing its writing, while a rename over either could succeed.
    testsupport::BusyProgramFile busy(dir.File("busy"));
    ASSERT_TRUE(busy.Running());
    std::vector<const char*> cases = {"busy"};
    WriteFileBytes(dir.File("read-only"), "old");
    const auto readOnly = std::filesystem::u8path(dir.File("read-only"));
    ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
    // wine run by root writes read-only files, as root writes them on Linux.
    const HANDLE probe = ::CreateFileW(readOnly.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        cases.push_back("read-only");
    else
        ::CloseHandle(probe);
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        ExpectNeverReplaced(dir, dir.File(name), "Permission denied");
    }
    ::SetFileAttributesW(std::filesystem::u8path(dir.File("read-only")).c_str(),
                         FILE_ATTRIBUTE_NORMAL);
}

// The child process of the console test, started with this variable: "FILE PREPARED IGNORED".
constexpr char kConsoleChild[] = "KOVARIN_CONSOLE_ENDING";
constexpr int kCameBack = 42;

// What the console does on Ctrl+C: a new thread of the process runs the system's control routine,
// which calls the program's handlers and then ends the program.
void PressCtrlC() {
    void* routine =
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine"));
    if (!routine)
        routine = reinterpret_cast<void*>(
            ::GetProcAddress(::GetModuleHandleW(L"kernelbase.dll"), "CtrlRoutine"));
    if (!routine)
        std::_Exit(3);
    const HANDLE thread =
        ::CreateThread(nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(routine),
                       reinterpret_cast<void*>(static_cast<ULONG_PTR>(CTRL_C_EVENT)), 0, nullptr);
    ::WaitForSingleObject(thread, INFINITE);
    ::CloseHandle(thread);
}

// Runs before the tests: in the child, writes a replacement and is ended by the console.
[[maybe_unused]] const bool kIsConsoleChild = [] {
    const char* task = std::getenv(kConsoleChild);
    if (!task)
        return false;
    // The file's name may hold blanks; the two flags end the text.
    const std::string text = task;
    const std::string file = text.substr(0, text.size() - 4);
    const bool prepared = text[text.size() - 3] == '1';
    const bool ignored = text[text.size() - 1] == '1';
    if (ignored)
        ::SetConsoleCtrlHandler(nullptr, TRUE);
    {
        platform::TReplacementFile replacement(file);
        replacement.Write("half of the new");
        if (prepared)
            replacement.Prepare();
        PressCtrlC();
    }
    // Only an ignored Ctrl+C comes back here; the program goes on as it would.
    std::_Exit(kCameBack);
}();

TEST(ReplacementFile, NothingIsLeftBehindWhenTheConsoleEndsTheProgram) {
    const struct {
        const char* name;
        bool prepared;
        bool ignored;
    } endings[] = {
        {"Ctrl+C", false, false},
        {"Ctrl+C between the steps", true, false},
        {"ignored Ctrl+C", false, true},
    };
    wchar_t self[MAX_PATH];
    ASSERT_GT(::GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        TempDir dir;
        const auto file = dir.File("out.xlsx");
        WriteFileBytes(file, "old");
        DWORD status = 0;
        {
            const testsupport::ScopedEnvironment task(
                kConsoleChild, file + " " + (ending.prepared ? "1" : "0") + " " +
                                   (ending.ignored ? "1" : "0"));
            std::wstring commandLine = L"\"" + std::wstring(self) + L"\"";
            STARTUPINFOW startup{};
            startup.cb = sizeof startup;
            PROCESS_INFORMATION child{};
            ASSERT_TRUE(::CreateProcessW(self, commandLine.data(), nullptr, nullptr, FALSE, 0,
                                         nullptr, nullptr, &startup, &child));
            ::WaitForSingleObject(child.hProcess, INFINITE);
            ::GetExitCodeProcess(child.hProcess, &status);
            ::CloseHandle(child.hThread);
            ::CloseHandle(child.hProcess);
        }
        if (ending.ignored) {
            EXPECT_EQ(status, static_cast<DWORD>(kCameBack));
        } else {
            EXPECT_NE(status, static_cast<DWORD>(kCameBack));
        }
        EXPECT_EQ(ReadFileBytes(file), "old");
        EXPECT_EQ(FolderNames(dir.Path()), std::set<std::string>{"out.xlsx"});
    }
}

} // namespace
#endif
