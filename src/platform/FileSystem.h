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
    // Reads up to count bytes at offset into buffer; returns how many it got (0 at or past the end).
    // A read error raises EInOutError.
    std::size_t ReadAt(std::int64_t offset, char* buffer, std::size_t count) const;

private:
    std::string name_;
    int fd_ = -1;
};

// A file created (or emptied) for writing, buffered; every failure raises EInOutError.
// The destructor closes a file that was not closed, ignoring errors.
class TOutputFile {
public:
    explicit TOutputFile(const std::string& name);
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

} // namespace platform
