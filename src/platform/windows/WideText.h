// Texts between the program, which holds them in UTF-8, and the Windows API, which takes UTF-16;
// and the system's error texts.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

namespace platform::windows {

// UTF-16 of a UTF-8 text; a byte that is no part of UTF-8 becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
// UTF-8 of a UTF-16 text; a lone surrogate becomes U+FFFD.
std::string Utf8(std::wstring_view wide);

// True when the handle is a console, which takes characters rather than bytes.
bool IsConsole(HANDLE handle);
// Writes UTF-8 text to a console as characters; false (GetLastError tells why) when it fails.
bool WriteConsoleText(HANDLE console, std::string_view utf8);
// Writes every byte; false (GetLastError tells why) when it fails.
bool WriteBytes(HANDLE handle, std::string_view bytes);

// The name for the C runtime's narrow functions (fopen), which read names in the process's ANSI
// code page; empty when that code page lacks one of its characters.
std::string NarrowName(std::wstring_view wide);

// The text of a system error code. Where the C library knows the error, its text, so that the
// common failures ("No such file or directory", "Permission denied") read as on other systems.
std::string ErrorText(DWORD error);

// A handle closed when the object goes.
class THandle {
public:
    THandle() = default;
    explicit THandle(HANDLE handle) : handle_(handle) {}
    ~THandle() { Close(); }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    THandle(THandle&& other) noexcept : handle_(other.Release()) {}
    THandle& operator=(THandle&& other) noexcept {
        if (this != &other) {
            Close();
            handle_ = other.Release();
        }
        return *this;
    }

    bool IsValid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    HANDLE Release() {
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        return handle;
    }
    void Close() {
        if (IsValid())
            ::CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
};

} // namespace platform::windows
