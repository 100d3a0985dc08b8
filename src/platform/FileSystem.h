// File access for the core: existence, size, identity, reading at an offset, writing a new file.
// A new version of a file that replaces it in one piece is in platform/ReplacementFile.h.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace platform {

// True for an existing file that is not a folder (a link counts as what it points to).
bool FileExists(const std::string& name);

// True when anything is there under the name: a file, a folder, or a link, even one that leads
// nowhere.
bool NameTaken(const std::string& name);

// Size in bytes, or -1 when the file cannot be opened.
std::int64_t FileSize(const std::string& name);

// The process's current folder.
std::string CurrentDirectory();

// Joins a folder and a file name with exactly one separator between them.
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
    // The stamp of the file opened (not of whatever its name leads to by now).
    TFileStamp Stamp() const;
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
    // Writes to the process's standard output, named for messages; standard output itself stays
    // open when the file is closed.
    struct TStandardOutput {};
    TOutputFile(TStandardOutput, std::string name);
    // Writes UTF-8 text to standard output: where the system's console shows characters rather
    // than bytes, as characters.
    struct TStandardText {};
    TOutputFile(TStandardText, std::string name);
    ~TOutputFile();
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    void Write(std::string_view bytes) {
        // Most writes are lines that fit the buffer: copied without a call.
        // An empty text may have no address, which memcpy must not be given.
        if (bytes.empty() && fd_ >= 0)
            return;
        if (fd_ >= 0 && bytes.size() <= kBufferSize - used_) {
            std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
            used_ += bytes.size();
            return;
        }
        WritePastBuffer(bytes);
    }
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    const std::string& Name() const { return name_; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    void WritePastBuffer(std::string_view bytes);
    void FlushBuffer();
    // Writes bytes out whole; raises EInOutError naming the file.
    void WriteOut(const char* data, std::size_t count);

    std::string name_;
    int fd_ = -1;
    bool text_ = false;
    std::unique_ptr<char[]> buffer_{new char[kBufferSize]};
    std::size_t used_ = 0;
};

// The file a name finally leads to after following every symbolic link (the name itself when it is
// no link); the last target need not exist. Relative link texts count from the link's folder.
std::string FollowLinks(const std::string& name);

// The folder part of a name ("." for a bare name, the root folder itself for a file in it).
std::string FolderOf(const std::string& name);

// What a name leads to, after its links.
enum class TFileKind {
    Missing,
    Regular,
    Folder,
    NamedPipe,
    CharacterDevice,
    BlockDevice,
    Socket,
    Other,
};
TFileKind KindOf(const std::string& name);

// True when the process's standard output is the existing file of the name (its links and other
// spellings included): writing there would overwrite that file.
bool StandardOutputIs(const std::string& name);

// The folder for temporary files: $TMPDIR when set, else /tmp (on Windows the system's folder
// for them).
std::string TemporaryFolder();

// A file for data too large to keep in memory, in the folder for temporary files: without a name
// where the system allows it, and gone when it is closed or the program ends. nullptr, with errno
// set, when none can be made.
std::FILE* OpenScratchFile();

} // namespace platform
