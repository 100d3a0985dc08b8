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

static constexpr std::size_t kOutputBufferSize = 1 << 16;

TOutputFile::TOutputFile(const std::string& name) : name_(name) {
    fd_ = native::OpenOutput(name);
    buffer_.reserve(kOutputBufferSize);
}

TOutputFile::TOutputFile(TStandardOutput, std::string name) : name_(std::move(name)) {
    fd_ = native::OpenStandardOutput(name_);
    buffer_.reserve(kOutputBufferSize);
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

void TOutputFile::Write(std::string_view bytes) {
    if (fd_ < 0)
        throw EInOutError("file not open", name_);
    // The buffer always holds whole writes, so a text's characters are never cut in two.
    if (buffer_.size() + bytes.size() > kOutputBufferSize)
        FlushBuffer();
    if (bytes.size() >= kOutputBufferSize) {
        buffer_.assign(bytes);
        FlushBuffer();
    } else {
        buffer_.append(bytes);
    }
}

void TOutputFile::FlushBuffer() {
    if (buffer_.empty())
        return;
    try {
        native::WriteAll(fd_, buffer_, name_, text_);
    } catch (...) {
        buffer_.clear();
        throw;
    }
    buffer_.clear();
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
