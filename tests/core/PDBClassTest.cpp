#include "pdb/PDBClass.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "platform/Messages.h"

#include "PdbBuilder.h"

#include <atomic>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <filesystem>
#include <gtest/gtest.h>
#include <new>
#include <optional>
#include <utility>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include "UnixSocket.h"
#endif

using testsupport::PdbBuilder;
using testsupport::PdbSeconds;
using testsupport::TempDir;

// Every allocation of this test program is counted, so that a test can see what the record texts
// it keeps hold on to. Atomic: the workbook's segments are deflated, and allocate, on threads of
// their own.
namespace {

std::atomic<std::int64_t> liveBytes = 0;
std::atomic<std::int64_t> allocations = 0;
constexpr std::size_t kSizeHeader = alignof(std::max_align_t);

void* CountedAllocate(std::size_t size) {
    void* raw = std::malloc(size + kSizeHeader);
    if (!raw)
        throw std::bad_alloc();
    *static_cast<std::size_t*>(raw) = size;
    liveBytes += static_cast<std::int64_t>(size);
    ++allocations;
    return static_cast<char*>(raw) + kSizeHeader;
}

void CountedRelease(void* pointer) noexcept {
    if (!pointer)
        return;
    char* raw = static_cast<char*>(pointer) - kSizeHeader;
    liveBytes -= static_cast<std::int64_t>(*reinterpret_cast<std::size_t*>(raw));
    std::free(raw);
}

} // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* pointer) noexcept { CountedRelease(pointer); }
void operator delete[](void* pointer) noexcept { CountedRelease(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { CountedRelease(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { CountedRelease(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { CountedRelease(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { CountedRelease(pointer); }

// Failures show the record's bytes.
static void PrintTo(const TRecordText& text, std::ostream* out) {
    *out << testing::PrintToString(std::string(text.Bytes()));
}

namespace {

std::string Missing(const std::string& name) {
    return "File " + name + " does not exist. Please choose another one.";
}

PdbBuilder ThreeProjects() {
    PdbBuilder pdb;
    pdb.Add(std::string(210, 'a')).Add(std::string(210, 'b')).Add(std::string(210, 'c'));
    return pdb;
}

class PDBClassTest : public testing::Test {
protected:
    TempDir dir;
    platform::TRecordedMessages messages;
    TPDBClass reader;
    std::string file = dir.File("KovarinDB.pdb");
};

TEST_F(PDBClassTest, FindsRecordsAndTheirLengthsFromTheRecordList) {
    for (bool gap : {true, false}) {
        auto pdb = ThreeProjects();
        pdb.gapAfterList = gap;
        pdb.WriteTo(file);
        ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
        EXPECT_EQ(reader.GetRecordCount(), 3);
        EXPECT_EQ(reader.GetRecordOffset(1), gap ? 104 : 102);
        EXPECT_EQ(reader.GetRecordOffset(3), gap ? 524 : 522);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(reader.GetRecordLength(k), 210);
        EXPECT_EQ(reader.GetFileSize(), gap ? 734 : 732);
        EXPECT_EQ(reader.GetRecord(2).Bytes(), std::string(210, 'b'));
    }
}

TEST_F(PDBClassTest, RecordTextReadsNulPastTheRecordAndIndexesPastTheEndAreEmpty) {
    PdbBuilder pdb;
    pdb.Add("0abc").Add("0de");
    pdb.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    const auto first = reader.GetRecord(1);
    EXPECT_EQ(first.Bytes(), "0abc");
    EXPECT_EQ(first[4], '\0');
    EXPECT_EQ(first[9999], '\0');
    EXPECT_TRUE(reader.GetRecord(3).StartsWithNul());
    EXPECT_EQ(reader.GetRecordLength(3), 0);
    EXPECT_EQ(reader.GetRecordOffset(3), 0);
}

TEST_F(PDBClassTest, OnlyTheFirstTenThousandBytesOfALongRecordAreRead) {
    PdbBuilder pdb;
    pdb.Add(std::string(12000, 'x')).Add("0y");
    pdb.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    EXPECT_EQ(reader.GetRecordLength(1), 12000);
    EXPECT_EQ(reader.GetRecord(1).HeldLength(), 10000u);
    EXPECT_EQ(reader.GetRecord(2).Bytes(), "0y");
}

struct LeadingCase {
    std::vector<std::string> records;
    int expected;
};

TEST_F(PDBClassTest, LeadingRecordCountStopsAtTheFirstWorkEntryOrNul) {
    const LeadingCase cases[] = {
        {{"0a", "0b"}, 0},
        {{"4a", "5a", "4b", "5b", "0c", "0d"}, 4},
        {{"4a", "5a"}, 2},
        {{"4a", std::string("\0x", 2), "0b"}, 1},
        {{}, 0},
    };
    for (const auto& c : cases) {
        PdbBuilder pdb;
        pdb.records = c.records;
        pdb.WriteTo(file);
        if (c.records.empty()) {
            // No record at all: the list entry of record 1 is missing, the file is 80 bytes.
            EXPECT_EQ(reader.Open(file), TOpenResult::NoRecordList);
            continue;
        }
        ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
        EXPECT_EQ(reader.GetLeadingRecordCount(), c.expected) << c.records.size();
    }
}

TEST_F(PDBClassTest, HeaderDatesAndCreator) {
    auto pdb = ThreeProjects();
    pdb.creationDate = PdbSeconds(2000, 12, 24, 0, 0, 5);
    pdb.modificationDate = 0;
    pdb.backupDate = PdbSeconds(2001, 3, 5, 23, 59, 59);
    pdb.creator = "JobT";
    pdb.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    reader.ReadHeader();
    EXPECT_EQ(reader.GetCreator(), "JobT");
    EXPECT_EQ(reader.GetCreationDate(), pdb.creationDate);
    platform::SetDateSeparator('.');
    EXPECT_EQ(reader.GetCreationDateText("German"), "24.12.2000");
    EXPECT_EQ(reader.GetBackupDateText("German"), "05.03.2001");
    platform::SetDateSeparator('/');
    EXPECT_EQ(reader.GetCreationDateText("English"), "12/24/2000");
    EXPECT_EQ(reader.GetModificationDateText("English"), "01/01/1904");
    EXPECT_EQ(PdbDateText(0xFFFFFFFFu, "English"), "02/06/2040");
}

TEST_F(PDBClassTest, DateTextsReadTheHeaderOnFirstRequestAfterOpen) {
    auto pdb = ThreeProjects();
    pdb.creationDate = PdbSeconds(2000, 1, 2);
    pdb.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    EXPECT_EQ(reader.GetCreationDate(), pdb.creationDate); // no explicit ReadHeader
    pdb.creationDate = PdbSeconds(2010, 1, 2);
    pdb.WriteTo(file);
    EXPECT_EQ(reader.GetCreationDate(), PdbSeconds(2000, 1, 2)); // kept until the next Open
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    EXPECT_EQ(reader.GetCreationDate(), PdbSeconds(2010, 1, 2));
}

// A reader opened again on a file that changed reads its new record list, also when the file kept
// its size, name and place.
TEST_F(PDBClassTest, OpeningAgainReadsTheRecordListOfTheFileAsItIsNow) {
    ThreeProjects().WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened); // unchanged
    EXPECT_EQ(reader.GetRecordLength(1), 210);
    EXPECT_EQ(reader.GetRecord(3).Bytes(), std::string(210, 'c'));

    PdbBuilder sameSize;
    sameSize.Add(std::string(100, 'x')).Add(std::string(320, 'y')).Add(std::string(210, 'z'));
    sameSize.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    EXPECT_EQ(reader.GetFileSize(), 734);
    EXPECT_EQ(reader.GetRecordLength(1), 100);
    EXPECT_EQ(reader.GetRecordOffset(2), 204);
    EXPECT_EQ(reader.GetRecord(2).Bytes(), std::string(320, 'y'));

    PdbBuilder fewer;
    fewer.Add("0abc");
    fewer.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    EXPECT_EQ(reader.GetRecordCount(), 1);
    EXPECT_EQ(reader.GetLeadingRecordCount(), 0);
    EXPECT_EQ(reader.GetRecord(1).Bytes(), "0abc");
}

TEST_F(PDBClassTest, MissingFileShowsTheNameAsPassedAndKeepsTheOldName) {
    ThreeProjects().WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    const std::string missing = dir.File("sub/../Nowhere.pdb");
    EXPECT_EQ(OpenAndReport(reader, missing, messages), TOpenResult::Missing);
    EXPECT_EQ(messages.Errors(), std::vector<std::string>{Missing(missing)});
    EXPECT_EQ(reader.GetRecordCount(), 0);
    EXPECT_EQ(reader.GetFileName(), file);
    EXPECT_TRUE(reader.GetRecord(1).StartsWithNul());
}

TEST_F(PDBClassTest, FileDeletedAfterOpenReadsAsNul) {
    ThreeProjects().WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    std::filesystem::remove(file);
    EXPECT_TRUE(reader.GetRecord(1).StartsWithNul());
    EXPECT_EQ(reader.GetRecordLength(1), 210);
    EXPECT_EQ(reader.GetFileSize(), -1);
    EXPECT_THROW(reader.ReadHeader(), platform::EInOutError);
    {
        TPDBClass::Walk walk(reader);
        EXPECT_TRUE(reader.GetRecord(2).StartsWithNul());
    }
}

TEST_F(PDBClassTest, AWalkReadsTheSameAsSingleReads) {
    PdbBuilder pdb;
    for (int i = 0; i < 3000; ++i)
        pdb.Add("0" + std::string(static_cast<std::size_t>(50 + i % 700),
                                  static_cast<char>('a' + i % 26)));
    pdb.Add(std::string(15000, 'L')); // longer than a record text
    pdb.WriteTo(file);
    ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
    std::vector<TRecordText> single;
    for (int k = 1; k <= reader.GetRecordCount() + 1; ++k)
        single.push_back(reader.GetRecord(k));
    TPDBClass::Walk walk(reader);
    for (int k = reader.GetRecordCount() + 1; k >= 1; k -= 7) // backwards, skipping
        EXPECT_EQ(reader.GetRecord(k), single[static_cast<std::size_t>(k - 1)])
            << k;
    for (int k = 1; k <= reader.GetRecordCount() + 1; ++k)
        ASSERT_EQ(reader.GetRecord(k), single[static_cast<std::size_t>(k - 1)])
            << k;
}

// Malformed files: each gives the reader's plain results and never a crash, a hang or an
// allocation larger than the file.
struct BadFile {
    const char* name;
    std::string bytes;
    bool opens;
    int recordCount;
    std::vector<std::int64_t> lengths; // of records 1..recordCount
    std::vector<std::string> records;  // expected bytes of records 1..recordCount
    int beyondEnd = 0;                 // the first record the end of the file cut off
    bool cutThrough = false;           // that record starts inside the file
};

std::string Header(std::uint32_t firstStart) {
    PdbBuilder pdb;
    std::string bytes = pdb.Build().substr(0, 78); // no record: header only
    bytes += static_cast<char>(firstStart >> 24);
    bytes += static_cast<char>(firstStart >> 16);
    bytes += static_cast<char>(firstStart >> 8);
    bytes += static_cast<char>(firstStart);
    return bytes;
}

std::vector<BadFile> BadFiles() {
    std::vector<BadFile> cases;
    cases.push_back({"empty", "", false, 0, {}, {}});
    cases.push_back({"one byte", "x", false, 0, {}, {}});
    cases.push_back({"81 bytes", std::string(81, '\x01'), false, 0, {}, {}});
    {
        // 82 bytes: the first start is there (0x01010101), nothing else.
        cases.push_back(
            {"82 bytes", std::string(82, '\x01'), true, 1, {82 - 0x01010101}, {""}, 1});
    }
    {
        // The first start says 5 records, the file ends inside the list.
        auto bytes = Header(78 + 5 * 8 + 2);
        bytes += std::string("\x40\0\0\0", 4);
        bytes += std::string("\0\0\0\x70\x40\0\0\0", 8);
        cases.push_back({"truncated record list", bytes, true, 2,
                         {0x70 - 120, static_cast<std::int64_t>(bytes.size()) - 0x70},
                         {"", ""}, 1});
    }
    {
        // A first start that points into the list; the end of the file cuts the list after the
        // entry of record 2, so record 3 is the first one lost.
        auto bytes = Header(150);
        bytes += std::string("\0\0\0\0", 4);                 // attributes of record 1
        bytes += std::string("\0\0\0\x5A\0\0\0\0", 8);     // record 2 starts at 90
        bytes += std::string("\0\0", 2);                     // record 3's entry, cut
        cases.push_back({"list cut inside", bytes, true, 2,
                         {90 - 150, static_cast<std::int64_t>(bytes.size()) - 90},
                         {"", std::string(bytes.substr(90))}, 3});
    }
    {
        PdbBuilder pdb;
        pdb.Add("4aaa").Add("5bbb").Add("0ccc");
        pdb.startsOverride = std::vector<std::uint32_t>{104, 112, 108};
        const auto bytes = pdb.Build(); // data "4aaa5bbb0ccc" at 104 to 115
        cases.push_back(
            {"decreasing starts", bytes, true, 3, {8, -4, 8}, {"4aaa5bbb", "", "5bbb0ccc"}});
    }
    {
        // The only later start lies past the end: the file ends inside record 1.
        PdbBuilder pdb;
        pdb.Add("4aaa").Add("0bbb");
        pdb.startsOverride = std::vector<std::uint32_t>{96, 5000};
        const auto bytes = pdb.Build(); // 78 + 16 + 2 + 8 = 104
        cases.push_back({"start past the end", bytes, true, 2, {0, 104 - 5000}, {"", ""}, 1, true});
    }
    {
        // A start past the end with a record inside the file after it is damage, not a cut: the
        // record before it reads up to the end of the file, the one after it as it lies.
        PdbBuilder pdb;
        pdb.Add("4aaa").Add("5bbb").Add("0ccc");
        pdb.startsOverride = std::vector<std::uint32_t>{104, 5000, 112};
        const auto bytes = pdb.Build(); // data "4aaa5bbb0ccc" at 104 to 115
        cases.push_back({"one start past the end", bytes, true, 3, {5000 - 104, 112 - 5000, 4},
                         {"4aaa5bbb0ccc", "", "0ccc"}});
    }
    {
        // A negative start after one past the end: damage, not a cut.
        PdbBuilder pdb;
        pdb.Add("4aaa").Add("5bbb").Add("0ccc");
        pdb.startsOverride = std::vector<std::uint32_t>{104, 5000, 0xFFFFFF00u};
        const auto bytes = pdb.Build();
        cases.push_back({"past the end, then negative", bytes, true, 3, {5000 - 104, 116 - 5000, 0},
                         {"4aaa5bbb0ccc", "", ""}});
    }
    {
        // Starts are signed: -16 implies no further entry and reads as an empty record.
        auto bytes = Header(0xFFFFFFF0u);
        bytes.resize(100, '\0');
        cases.push_back({"first start 0xFFFFFFF0", bytes, true, 1, {0}, {""}});
    }
    {
        // Read unsigned, this start would give 12 records.
        auto bytes = Header(0x80000058u);
        bytes.resize(186, '\0');
        cases.push_back({"first start with the top bit set", bytes, true, 1, {0}, {""}});
    }
    {
        // A negative start among others: that record is empty, the one before it reads up to
        // the end of the file (at most a record text's size), the others as they lie.
        PdbBuilder pdb;
        pdb.Add("4aaa").Add("5bbb").Add("0ccc");
        pdb.startsOverride = std::vector<std::uint32_t>{104, 0xFFFFFF00u, 112};
        const auto bytes = pdb.Build();
        cases.push_back({"negative start in the list", bytes, true, 3, {12, 0, 4},
                         {"4aaa5bbb0ccc", "", "0ccc"}});
    }
    {
        PdbBuilder pdb;
        pdb.Add("4" + std::string(12000, 'a')).Add("0b");
        pdb.startsOverride = std::vector<std::uint32_t>{96, 0xFFFFFFFFu};
        const auto bytes = pdb.Build();
        cases.push_back({"negative start after a long record", bytes, true, 2, {12003, 0},
                         {"4" + std::string(9999, 'a'), ""}});
    }
    {
        // A first start far beyond any real list: no more than a database's 65,535 entries are
        // read; the first record lies beyond the end, the others (all starting at 0) do not.
        auto bytes = Header(0x7FFFFFF0u);
        bytes.resize(86 + 70000 * 8, '\0');
        std::vector<std::int64_t> lengths(65535, 0);
        lengths[0] = 0 - 0x7FFFFFF0ll;
        lengths[65534] = static_cast<std::int64_t>(bytes.size());
        cases.push_back({"more entries than a database can have", bytes, true, 65535, lengths,
                         std::vector<std::string>(65535)});
    }
    return cases;
}

TEST_F(PDBClassTest, MalformedFilesGivePlainResults) {
    for (const auto& c : BadFiles()) {
        SCOPED_TRACE(c.name);
        testsupport::WriteFileBytes(file, c.bytes);
        EXPECT_EQ(reader.Open(file), c.opens ? TOpenResult::Opened : TOpenResult::NoRecordList);
        EXPECT_EQ(reader.GetRecordCount(), c.recordCount);
        EXPECT_EQ(reader.GetFirstRecordBeyondEnd(), c.beyondEnd);
        EXPECT_EQ(reader.DamageWarning().empty(), c.beyondEnd == 0) << reader.DamageWarning();
        EXPECT_EQ(reader.DamageWarning().find("it ends inside record") != std::string::npos,
                  c.cutThrough)
            << reader.DamageWarning();
        for (int k = 1; k <= std::min(c.recordCount, 5); ++k) {
            const TRecordText expected(c.records[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(reader.GetRecordLength(k), c.lengths[static_cast<std::size_t>(k - 1)]) << k;
            EXPECT_EQ(reader.GetRecord(k), expected) << k;
            TPDBClass::Walk walk(reader);
            EXPECT_EQ(reader.GetRecord(k), expected) << k;
        }
        EXPECT_TRUE(reader.GetRecord(c.recordCount + 1).StartsWithNul());
        EXPECT_LE(reader.GetLeadingRecordCount(), c.recordCount);
        if (c.opens && c.bytes.size() >= 78) {
            reader.ReadHeader();
            (void)reader.GetCreationDateText("German");
        }
    }
}

TEST_F(PDBClassTest, EveryPrefixOfAValidFileOpensOrFailsCleanly) {
    PdbBuilder pdb;
    pdb.Add("4settings").Add("5times").Add("0entry one").Add("0entry two");
    const auto full = pdb.Build();
    for (std::size_t size = 0; size <= full.size(); ++size) {
        testsupport::WriteFileBytes(file, full.substr(0, size));
        EXPECT_EQ(reader.Open(file), size >= 82 ? TOpenResult::Opened : TOpenResult::NoRecordList)
            << size;
        for (int k = 1; k <= reader.GetRecordCount() + 1; ++k)
            EXPECT_LE(reader.GetRecord(k).HeldLength(), size) << size;
    }
}

// What keeps a file unreadable while a case runs.
struct OpenScene {
#ifdef _WIN32
    HANDLE held = INVALID_HANDLE_VALUE; // another program's handle that shares with nobody
    ~OpenScene() {
        if (held != INVALID_HANDLE_VALUE)
            ::CloseHandle(held);
    }
#else
    std::optional<testsupport::UnixSocket> socket;
#endif
};

// Open only says what it found; OpenAndReport is what every load and conversion makes of it.
struct OpenCase {
    const char* what;
    // Makes the file at path and gives the name to open; none where the system has no such file.
    std::function<std::optional<std::string>(const std::string& path, OpenScene& scene)> make;
    TOpenResult result;
    int recordCount;
    bool missingMessage; // OpenAndReport shows the missing-file message
    bool raises;         // OpenAndReport raises the system's refusal
    bool damaged = false;
};

std::string FourRecords() {
    PdbBuilder pdb;
    pdb.Add("4settings").Add("5times").Add("0entry one").Add("0entry two");
    return pdb.Build();
}

std::optional<std::string> Written(const std::string& path, const std::string& bytes) {
    testsupport::WriteFileBytes(path, bytes);
    return path;
}

std::vector<OpenCase> OpenCases() {
    std::vector<OpenCase> cases = {
        {"whole file",
         [](const std::string& p, OpenScene&) { return Written(p, FourRecords()); },
         TOpenResult::Opened, 4, false, false},
        {"cut short",
         [](const std::string& p, OpenScene&) { return Written(p, FourRecords().substr(0, 122)); },
         TOpenResult::Opened, 4, false, false, true},
        {"missing file", [](const std::string& p, OpenScene&) { return p; },
         TOpenResult::Missing, 0, true, false},
        {"empty name", [](const std::string&, OpenScene&) { return std::string(); },
         TOpenResult::Missing, 0, true, false},
        {"folder",
         [](const std::string& p, OpenScene&) {
             std::filesystem::create_directory(p);
             return p;
         },
         TOpenResult::Missing, 0, true, false},
        {"empty file", [](const std::string& p, OpenScene&) { return Written(p, ""); },
         TOpenResult::NoRecordList, 0, false, false},
        {"shorter than the header",
         [](const std::string& p, OpenScene&) { return Written(p, FourRecords().substr(0, 60)); },
         TOpenResult::NoRecordList, 0, false, false},
        {"too short for the first record start",
         [](const std::string& p, OpenScene&) { return Written(p, FourRecords().substr(0, 81)); },
         TOpenResult::NoRecordList, 0, false, false},
    };
#ifdef _WIN32
    cases.push_back({"held by another program",
                     [](const std::string& p, OpenScene& scene) -> std::optional<std::string> {
                         Written(p, FourRecords());
                         scene.held =
                             ::CreateFileW(std::filesystem::path(p).c_str(), GENERIC_READ, 0,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
                         if (scene.held == INVALID_HANDLE_VALUE)
                             return std::nullopt;
                         return p;
                     },
                     TOpenResult::Unreadable, 0, false, true});
#else
    // A socket is there, but nobody can open it as a file.
    cases.push_back({"socket",
                     [](const std::string& p, OpenScene& scene) -> std::optional<std::string> {
                         scene.socket.emplace(p);
                         if (!scene.socket->Bound())
                             return std::nullopt;
                         return p;
                     },
                     TOpenResult::Unreadable, 0, false, true});
    // Opens, but refuses the read at the record list's place.
    cases.push_back({"refuses reads",
                     [](const std::string&, OpenScene&) -> std::optional<std::string> {
                         if (!platform::FileExists("/proc/self/mem"))
                             return std::nullopt;
                         return std::string("/proc/self/mem");
                     },
                     TOpenResult::Unreadable, 0, false, true});
#endif
    return cases;
}

TEST_F(PDBClassTest, OpenSaysWhatItFoundAndOpenAndReportTellsTheUser) {
    int made = 0;
    for (const OpenCase& c : OpenCases()) {
        SCOPED_TRACE(c.what);
        OpenScene scene;
        const auto name = c.make(dir.File("case" + std::to_string(++made) + ".pdb"), scene);
        if (!name) {
            std::cout << "skipped: " << c.what << '\n';
            continue;
        }
        // Each starts from a database opened before: a failed Open leaves none of it.
        ThreeProjects().WriteTo(file);
        ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
        EXPECT_EQ(reader.Open(*name), c.result);
        EXPECT_EQ(reader.GetRecordCount(), c.recordCount);
        EXPECT_EQ(reader.IsLoaded(), c.result == TOpenResult::Opened);
        EXPECT_EQ(reader.GetFileName(), c.result == TOpenResult::Missing ? file : *name);
        EXPECT_EQ(!reader.DamageWarning().empty(), c.damaged) << reader.DamageWarning();
        EXPECT_EQ(reader.OpenError().has_value(), c.result == TOpenResult::Unreadable);
        if (reader.OpenError()) {
            EXPECT_EQ(reader.OpenError()->FileName(), *name);
        }

        messages.Clear();
        ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
        if (c.raises) {
            try {
                (void)OpenAndReport(reader, *name, messages);
                ADD_FAILURE() << "no error";
            } catch (const platform::EInOutError& error) {
                EXPECT_EQ(error.FileName(), *name);
            }
        } else {
            EXPECT_EQ(OpenAndReport(reader, *name, messages), c.result);
        }
        EXPECT_EQ(messages.Errors(), c.missingMessage ? std::vector<std::string>{Missing(*name)}
                                                      : std::vector<std::string>{});
        EXPECT_TRUE(messages.Warnings().empty()); // a cut file's warning is the caller's to show
        EXPECT_EQ(reader.GetRecordCount(), c.recordCount);
    }
}

} // namespace

namespace {

// Record texts kept from a walk keep their bytes while the walk reads on. Keeping a few leaves the
// blocks to the walk; keeping every record, as a window's image of a source does, keeps every
// block, and the later ones then come from the pool, whose chunks outlive the walk and lose
// blocks one by one.
TEST_F(PDBClassTest, RecordTextsKeptDuringAWalkKeepTheirBytesWhenTheWalkReadsOn) {
    struct Case {
        const char* name;
        int records; // of about 9 KB each
        int keepEvery;
        std::size_t letGo; // the first kept texts given up after the walk
    };
    const Case cases[] = {
        {"a few of 2.7 MB", 300, 50, 0},
        {"every one of 4.5 MB, the first half given up", 500, 1, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdbBuilder pdb;
        for (int k = 0; k < c.records; ++k)
            pdb.Add("0" + std::to_string(k) + std::string(9000, static_cast<char>('a' + k % 26)));
        pdb.WriteTo(file);
        ASSERT_EQ(reader.Open(file), TOpenResult::Opened);

        std::vector<std::pair<std::size_t, TRecordText>> kept;
        {
            TPDBClass::Walk walk(reader);
            for (int k = 1; k <= c.records; ++k) {
                TRecordText text = reader.GetRecord(k);
                if ((k - 1) % c.keepEvery == 0)
                    kept.emplace_back(static_cast<std::size_t>(k - 1), std::move(text));
            }
        }
        ASSERT_EQ(kept.size(), static_cast<std::size_t>(c.records / c.keepEvery));
        kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(c.letGo));
        for (const auto& [index, text] : kept)
            EXPECT_EQ(text.Bytes(), pdb.records[index]) << index;
    }
}

// Record texts kept after a walk (as the images keep them) hold about the bytes their records use:
// never a whole block for a record that hardly fills its part of it (a sparse file of a gigabyte
// would otherwise stay in memory), and no copy of each record where the records fill the blocks.
TEST_F(PDBClassTest, KeptRecordTextsHoldAboutTheBytesTheirRecordsUse) {
    struct Case {
        const char* name;
        std::size_t used;  // bytes up to the last non-zero one
        std::size_t apart; // from one record's start to the next
        int records;
        bool walk;
        bool fewAllocations; // the texts are views of the blocks read
    };
    const Case cases[] = {
        {"sparse", 100, 16384, 300, true, false},
        {"sparse, read one at a time", 100, 16384, 300, false, false},
        {"sparse, records shorter than a record text", 100, 5000, 300, true, false},
        {"less than half used", 40, 100, 3000, true, false},
        {"half used", 50, 100, 3000, true, true},
        {"dense", 100, 100, 3000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdbBuilder pdb;
        for (int k = 0; k < c.records; ++k) {
            std::string record(c.apart, '\0');
            record.replace(0, c.used, c.used, static_cast<char>('a' + k % 26));
            record[0] = '0';
            pdb.Add(record);
        }
        pdb.WriteTo(file);

        std::vector<TRecordText> kept;
        kept.reserve(static_cast<std::size_t>(c.records));
        const std::int64_t bytesBefore = liveBytes;
        std::int64_t allocationsDuringReads = 0;
        {
            TPDBClass reader;
            ASSERT_EQ(reader.Open(file), TOpenResult::Opened);
            const std::int64_t allocationsBefore = allocations;
            std::optional<TPDBClass::Walk> walk;
            if (c.walk)
                walk.emplace(reader);
            for (int k = 1; k <= c.records; ++k)
                kept.push_back(reader.GetRecord(k));
            allocationsDuringReads = allocations - allocationsBefore;
        }
        const std::int64_t held = liveBytes - bytesBefore;
        const auto usedBytes = static_cast<std::int64_t>(c.used) * c.records;
        // Twice the bytes used, and room for the bookkeeping of each shared text.
        EXPECT_LE(held, 2 * usedBytes + 48 * c.records) << held;
        if (c.fewAllocations) {
            EXPECT_LT(allocationsDuringReads, c.records / 10);
        }
        for (int k = 1; k <= c.records; k += 37)
            EXPECT_EQ(kept[static_cast<std::size_t>(k - 1)],
                      TRecordText(pdb.records[static_cast<std::size_t>(k - 1)]))
                << k;
    }
}

} // namespace
