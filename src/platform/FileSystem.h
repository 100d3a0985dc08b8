// File access for the core: existence, size, reading at an offset, writing a new file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>

namespace platform {

// True for an existing file that is not a folder (a link counts as what it points to).
bool FileExists(const std::string& name);

// Size in bytes, or -1 when the file cannot be opened.
std::int64_t FileSize(const std::string& name);

// The process's current folder.
std::string CurrentDirectory();

// Joins a folder and a file name with exactly one "/" between them.
std::string JoinPath(const std::string& directory, const std::string& name);

// True when both names lead to the same existing file (links and other spellings included).
bool SameFile(const std::string& a, const std::string& b);
// As SameFile, and also true when both names would lead to the same file once it is created
// (other spellings and links of the folders included).
bool SameFileOrPlace(const std::string& a, const std::string& b);

// What tells whether a file changed since it was last looked at: its identity, size and times.
struct TFileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;
    bool operator==(const TFileStamp&) const = default;
};
TFileStamp FileStamp(const std::string& name);

// A file opened for reading; closed when the object goes. Open failures raise EInOutError.
class TInputFile {
public:
    explicit TInputFile(const std::string& name);
    // Opens without raising; IsOpen tells whether it worked.
    TInputFile(const std::string& name, std::nothrow_t);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    std::int64_t Size() const;
    // Reads up to count bytes at offset into buffer; returns how many it got (0 at or past the
    // end). A read error raises EInOutError.
    std::size_t ReadAt(std::int64_t offset, char* buffer, std::size_t count) const;

private:
    std::string name_;
    int fd_ = -1;
};

// A file created (or emptied) for writing, buffered; every failure raises EInOutError.
// The destructor closes a file that was not closed, ignoring errors. Besides regular files it
// writes to named pipes that have a reader and to character devices (a terminal, /dev/null);
// a pipe without a reader, a folder, a socket or a block device is refused at once.
class TOutputFile {
public:
    explicit TOutputFile(const std::string& name);
    // Writes to a descriptor that is already open (standard output), named for messages; the
    // descriptor is duplicated, the original stays open.
    TOutputFile(int descriptor, std::string name);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    void Write(std::string_view bytes);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }

private:
    void FlushBuffer();

    std::string name_;
    int fd_ = -1;
    std::string buffer_;
};

// A new version of a file, written under a temporary name created exclusively in the same folder
// (never through a link planted there) and put in the file's place by Commit. Dropped without a
// Commit, the temporary file is removed and the file stays as it was. A name that is a symbolic
// link stays one: the new version replaces the file the link leads to.
class TReplacementFile {
public:
    // Raises EInOutError naming the file when the temporary file cannot be created.
    explicit TReplacementFile(const std::string& name);
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    // The file that Commit replaces (the link's target for a link) and the temporary file.
    const std::string& Target() const { return target_; }
    const std::string& TemporaryName() const { return temporary_; }
    // The temporary file, open for writing, for a writer of its own.
    int Descriptor() const { return fd_; }

    // Appends bytes to the temporary file; raises EInOutError naming the file.
    void Write(std::string_view bytes);
    // Gives the new version the permission bits of the file it replaces (those of a new file when
    // there is none) and renames it over the file; raises EInOutError naming the file.
    void Commit();

private:
    void Fail(int error);

    std::string name_;
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    bool committed_ = false;
};

// The file a name finally leads to after following every symbolic link (the name itself when it is
// no link); the last target need not exist. Relative link texts count from the link's folder.
std::string FollowLinks(const std::string& name);

} // namespace platform
