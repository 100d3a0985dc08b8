/*
 * Writes Palm database files for the tests. Build lays out a 78-byte header, then one 8-byte list
 * entry per record, then an optional two-byte gap, then the records' bytes in order. Each list
 * entry holds the record's start offset, an attribute byte and a three-byte index. Starts works
 * out those offsets from the record sizes unless startsOverride gives a list to write instead. The
 * file also holds the shared file, folder and environment helpers; TempDir, ScopedCurrentDirectory
 * and ScopedEnvironment each undo their change in their destructor.
 */
#include "PdbBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <random>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace testsupport {

namespace {

// Writes the most significant byte first, so 0x01020304 becomes 01 02 03 04. Each char cast keeps
// only the low eight bits of its shift.
void PutBigEndian32(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value >> 24);
    out += static_cast<char>(value >> 16);
    out += static_cast<char>(value >> 8);
    out += static_cast<char>(value);
}

// Cuts the text to width or pads it with NUL bytes. "KovarinDB" in 32 bytes is followed by 23
// NULs, and a name of 32 characters or more gets no NUL at all.
void PutFixed(std::string& out, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    out += field;
}

// Adds up the whole years since 1904, then the whole months of the given year, then the days
// before the given day. Leap years follow the Gregorian rule (divisible by 4, not by 100 unless by
// 400). Example: 1 March 1904 gives 0 + (31 + 29) + 0 = 60, and 1 January 1904 gives 0.
std::int64_t DaysFrom1904(int year, int month, int day) {
    // Counted month by month: clear enough for fixtures, and independent of the code under test.
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::int64_t days = 0;
    for (int y = 1904; y < year; ++y)
        days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
    for (int m = 1; m < month; ++m)
        days += lengths[m - 1] +
                (m == 2 && year % 4 == 0 && (year % 100 != 0 || year % 400 == 0) ? 1 : 0);
    return days + day - 1;
}

} // namespace

// The day count is multiplied by 86400 and the time of day is added, so 2 January 1904 at 00:00:01
// gives 86401. The cast keeps only the low 32 bits.
std::uint32_t PdbSeconds(int year, int month, int day, int hour, int minute, int second) {
    return static_cast<std::uint32_t>(DaysFrom1904(year, month, day) * 86400 + hour * 3600 +
                                      minute * 60 + second);
}

// The first record starts after the 78-byte header, 8 bytes per list entry and the 2-byte gap if
// there is one. For records of 84 and 10 bytes with the gap, the starts are 78 + 16 + 2 = 96 and
// then 180.
std::vector<std::uint32_t> PdbBuilder::Starts() const {
    std::vector<std::uint32_t> starts;
    std::uint32_t at = 78 + 8 * static_cast<std::uint32_t>(records.size()) + (gapAfterList ? 2 : 0);
    for (const auto& record : records) {
        starts.push_back(at);
        at += static_cast<std::uint32_t>(record.size());
    }
    return starts;
}

std::string PdbBuilder::Build() const {
    std::string out;
    PutFixed(out, name, 32);
    out += std::string("\0\x08", 2); // attributes
    out += std::string("\0\0", 2);   // version
    PutBigEndian32(out, creationDate);
    PutBigEndian32(out, modificationDate);
    PutBigEndian32(out, backupDate);
    PutBigEndian32(out, 0); // modification number
    PutBigEndian32(out, 0); // application info
    PutBigEndian32(out, 0); // sort info
    PutFixed(out, type, 4);
    PutFixed(out, creator, 4);
    PutBigEndian32(out, 0); // unique ID seed
    PutBigEndian32(out, 0); // next record list
    // The record count is written as two bytes, high byte first, so only its low 16 bits are kept.
    out += static_cast<char>(records.size() / 256 % 256);
    out += static_cast<char>(records.size() % 256);
    // With an override, the list gets as many entries as the override holds, while the count field
    // above still reports records.size().
    const auto starts = startsOverride ? *startsOverride : Starts();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        PutBigEndian32(out, starts[i]);
        // The index written in the three bytes is the entry's position in the list: 0, 1, 2 and so
        // on.
        out += '\x40';
        out += static_cast<char>(i >> 16);
        out += static_cast<char>(i >> 8);
        out += static_cast<char>(i);
    }
    // These two bytes are the ones Starts counts in, so every computed start points past them.
    if (gapAfterList)
        out += std::string(2, '\0');
    for (const auto& record : records)
        out += record;
    return out;
}

void PdbBuilder::WriteTo(const std::string& path) const { WriteFileBytes(path, Build()); }

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    // Truncates any existing file. The function throws only when the file cannot be opened.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw std::runtime_error("cannot create " + path);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::set<std::string> FolderNames(const std::string& folder) {
    std::set<std::string> names;
    // Lists the folder's direct entries only, without recursing. It throws if the folder cannot be
    // read.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

void MakeLink(const std::string& target, const std::string& link) {
#ifdef _WIN32
    std::filesystem::create_hard_link(target, link);
#else
    std::filesystem::create_symlink(target, link);
#endif
}

bool RunningAsRoot() {
#ifdef _WIN32
    return false;
#else
    return ::geteuid() == 0;
#endif
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    // Reads the whole file as raw bytes, embedded NULs included.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    // The separator is always added, even when the folder already ends in one.
    return folder + static_cast<char>(std::filesystem::path::preferred_separator) + name;
}

TempDir::TempDir() {
    // A name nobody else has: create_directory makes a new folder or reports that one was there.
    static std::mt19937_64 random{std::random_device{}()};
    const auto folder = std::filesystem::temp_directory_path();
    // Tries up to 100 random names. The generator is static, so it is seeded once per process and
    // later folders draw fresh numbers.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto path = folder / ("kovarin-" + std::to_string(random() % 1'000'000'000));
        std::error_code error;
        if (std::filesystem::create_directory(path, error)) {
            // Sets the permissions to owner_all, replacing any others on the new folder.
            std::filesystem::permissions(path, std::filesystem::perms::owner_all);
            path_ = path.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Owner rights are added back first, so a test that made the folder read-only still has its
    // contents removed. Errors are ignored so the destructor cannot throw.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

// The old folder is saved before switching. If the switch throws, the object is never constructed
// and nothing is switched back.
ScopedCurrentDirectory::ScopedCurrentDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

// Sets the variable, or removes it for nothing.
static void SetEnvironment(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
    // The C runtime passes it on to the system's environment; an empty value removes it.
    ::_putenv_s(name.c_str(), value ? value->c_str() : "");
#else
    if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
    else
        ::unsetenv(name.c_str());
#endif
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
    // A null from getenv means the variable was unset. previous_ then stays empty, and the
    // destructor unsets the variable again.
    if (const char* previous = std::getenv(name_.c_str()))
        previous_ = previous;
    SetEnvironment(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironment(name_, previous_); }

} // namespace testsupport
