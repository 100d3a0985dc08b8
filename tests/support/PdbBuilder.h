// Builds Palm database files from record byte strings, for tests, benchmarks and the sample.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// Seconds since 1 January 1904 for a day at a time of day.
std::uint32_t PdbSeconds(int year, int month, int day, int hour = 0, int minute = 0,
                         int second = 0);

struct PdbBuilder {
    std::string name = "KovarinDB";
    std::string type = "DATA";
    std::string creator = "JobT";
    std::uint32_t creationDate = 0;
    std::uint32_t modificationDate = 0;
    std::uint32_t backupDate = 0;
    // The two NUL bytes between the record list and the first record's data.
    bool gapAfterList = true;
    std::vector<std::string> records;
    // When set, written as the record list instead of the computed starts (damaged lists).
    std::optional<std::vector<std::uint32_t>> startsOverride;

    PdbBuilder& Add(std::string record) {
        records.push_back(std::move(record));
        return *this;
    }
    // The computed start address of every record.
    std::vector<std::uint32_t> Starts() const;
    std::string Build() const;
    void WriteTo(const std::string& path) const;
};

void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
// True where file permissions do not bind the tests (root on POSIX; never on Windows, whose
// read-only files bind everyone).
bool RunningAsRoot();
// Another name for an existing file: a symbolic link; on Windows, where making one needs rights
// users seldom have, a hard link.
void MakeLink(const std::string& target, const std::string& link);
// The line end of the settings files this system writes.
#ifdef _WIN32
inline constexpr const char* kSettingsLineEnd = "\r\n";
#else
inline constexpr const char* kSettingsLineEnd = "\n";
#endif
// Every name in a folder, to see that an operation leaves nothing behind.
std::set<std::string> FolderNames(const std::string& folder);

// A file's name in a folder, joined as the system joins names ("\\" on Windows), as the programs
// show them.
std::string JoinPath(const std::string& folder, const std::string& name);

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return JoinPath(path_, name); }

private:
    std::string path_;
};

// Runs with the current folder switched to the given one, and switches back at the end.
class ScopedCurrentDirectory {
public:
    explicit ScopedCurrentDirectory(const std::string& path);
    ~ScopedCurrentDirectory();

private:
    std::string previous_;
};

// Runs with an environment variable set to a value (or unset, for nothing), and puts it back at
// the end.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

} // namespace testsupport
