// The parts of the file access that every system shares; the system's own parts are in
// platform/posix/FileSystem.cpp and platform/windows/FileSystem.cpp.
#include "platform/FileSystem.h"

#include "platform/Errors.h"
#include "platform/NativeFiles.h"

#include <utility>

namespace platform {

std::int64_t FileSize(const std::string& name) {
    TInputFile file(name, std::nothrow);
    return file.IsOpen() ? file.Size() : -1;
}

TOutputFile::TOutputFile(const std::string& name) : name_(name) {
    fd_ = native::OpenOutput(name);
}

TOutputFile::TOutputFile(TStandardOutput, std::string name) : name_(std::move(name)) {
    fd_ = native::OpenStandardOutput(name_);
}

TOutputFile::TOutputFile(TStandardText, std::string name)
    : TOutputFile(TStandardOutput{}, std::move(name)) {
    text_ = true;
}

TOutputFile::~TOutputFile() {
    if (fd_ >= 0) {
        try {
            FlushBuffer();
        } catch (const EInOutError&) {
            // The run that owned the file has already failed; nothing more to report.
        }
        native::CloseQuietly(fd_);
    }
}

void TOutputFile::WritePastBuffer(std::string_view bytes) {
    if (fd_ < 0)
        throw EInOutError("file not open", name_);
    if (text_) {
        // Text for a console goes in whole writes, so that no character is cut in two.
        FlushBuffer();
        if (bytes.size() >= kBufferSize)
            return WriteOut(bytes.data(), bytes.size());
        std::memcpy(buffer_.get(), bytes.data(), bytes.size());
        used_ = bytes.size();
        return;
    }
    // The buffer is filled to the brim before it goes: every write but the last is a whole
    // number of pages at a page boundary, which the system takes in far less time than pages it
    // must piece together.
    const std::size_t fits = kBufferSize - used_;
    std::memcpy(buffer_.get() + used_, bytes.data(), fits);
    used_ = kBufferSize;
    bytes.remove_prefix(fits);
    FlushBuffer();
    // Whole buffers' worth straight from the caller's bytes.
    const std::size_t whole = bytes.size() - bytes.size() % kBufferSize;
    WriteOut(bytes.data(), whole);
    bytes.remove_prefix(whole);
    std::memcpy(buffer_.get(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

void TOutputFile::FlushBuffer() {
    // Emptied first: after a failure the bytes are not written again.
    const std::size_t count = used_;
    used_ = 0;
    WriteOut(buffer_.get(), count);
}

void TOutputFile::WriteOut(const char* data, std::size_t count) {
    if (count > 0)
        native::WriteAll(fd_, std::string_view(data, count), name_, text_);
}

void TOutputFile::Close() {
    if (fd_ < 0)
        return;
    try {
        FlushBuffer();
    } catch (...) {
        native::CloseQuietly(fd_);
        fd_ = -1;
        throw;
    }
    native::Close(std::exchange(fd_, -1), name_);
}

} // namespace platform
