#include "platform/Process.h"

#include "platform/windows/WideText.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#include <streambuf>

namespace platform {

namespace {

// Standard error: a console gets characters (WriteConsoleW), so that names and record texts show
// whatever the console's code page; a file or a pipe gets the UTF-8 bytes unchanged.
class TStandardBuffer : public std::streambuf {
public:
    explicit TStandardBuffer(DWORD which)
        : handle_(::GetStdHandle(which)), console_(windows::IsConsole(handle_)) {
        pending_.reserve(kBufferSize);
    }
    ~TStandardBuffer() override { Flush(true); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return Flush(false) ? traits_type::not_eof(c) : traits_type::eof();
        pending_.push_back(traits_type::to_char_type(c));
        if (pending_.size() >= kBufferSize && !Flush(false))
            return traits_type::eof();
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        if (pending_.size() >= kBufferSize && !Flush(false))
            return 0;
        return count;
    }

    int sync() override { return Flush(false) ? 0 : -1; }

private:
    static constexpr std::size_t kBufferSize = 1 << 16;

    // Writes what is pending; an unfinished UTF-8 character waits for its last bytes unless this is
    // the last flush.
    bool Flush(bool last) {
        if (pending_.empty())
            return true;
        if (handle_ == INVALID_HANDLE_VALUE || handle_ == nullptr) {
            pending_.clear();
            return true; // no stream at all, as a program started without one
        }
        const std::size_t whole = last || !console_ ? pending_.size() : WholeCharacters();
        const std::string_view text = std::string_view(pending_).substr(0, whole);
        const bool written = console_ ? windows::WriteConsoleText(handle_, text)
                                      : windows::WriteBytes(handle_, text);
        pending_.erase(0, written ? whole : pending_.size());
        return written;
    }

    // How many bytes of pending_ end with a whole UTF-8 character.
    std::size_t WholeCharacters() const {
        std::size_t end = pending_.size();
        for (std::size_t back = 1; back <= 3 && back <= pending_.size(); ++back) {
            const auto byte = static_cast<unsigned char>(pending_[pending_.size() - back]);
            if ((byte & 0xC0) == 0x80)
                continue; // a continuation byte: look further back for its lead
            const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back)
                end = pending_.size() - back;
            break;
        }
        return end;
    }

    HANDLE handle_;
    bool console_;
    std::string pending_;
};

} // namespace

void PrepareCommandLineProcess() {
    // A missing disk or drive is reported as an error, never asked about in a dialog box.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // Bytes pass unchanged: no LF is made CR LF on the way out.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

void PrepareWindowProcess() {
    // A missing disk is told of by the window's own message, not by a system dialog box.
    ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

void UseStartingConsole() {
    const bool output = ::GetStdHandle(STD_OUTPUT_HANDLE) != nullptr;
    const bool error = ::GetStdHandle(STD_ERROR_HANDLE) != nullptr;
    if ((output && error) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!output)
        std::freopen("CONOUT$", "w", stdout);
    if (!error)
        std::freopen("CONOUT$", "w", stderr);
}

bool DisplayNamed() { return true; }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    // The C runtime's argv has passed through the ANSI code page, which loses every character it
    // lacks; the command line itself is UTF-16.
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(windows::Utf8(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

std::ostream& StandardError() {
    static TStandardBuffer buffer(STD_ERROR_HANDLE);
    // Each message leaves at once, as std::cerr's do.
    static std::ostream stream(&buffer);
    stream.setf(std::ios::unitbuf);
    return stream;
}

} // namespace platform
