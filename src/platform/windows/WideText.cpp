/*
 * Converts text between the program's UTF-8 and the UTF-16 of the Windows API, writes text and
 * bytes to handles, builds names the C runtime's narrow functions can open, and turns system error
 * codes into messages. Each conversion calls the system once to measure and once more to fill a
 * buffer of that size. The writers loop until everything is written and, when they fail, leave the
 * reason in GetLastError for the caller.
 */
#include "platform/windows/WideText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform::windows {

std::wstring Wide(std::string_view utf8) {
    // An empty input returns at once, since the conversion functions fail on a length of zero.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // This call only measures; a failure gives 0 and so an empty result.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // A character device such as NUL also reports FILE_TYPE_CHAR; only a console accepts
    // GetConsoleMode.
    return handle != INVALID_HANDLE_VALUE && handle != nullptr &&
           ::GetFileType(handle) == FILE_TYPE_CHAR && ::GetConsoleMode(handle, &mode);
}

bool WriteConsoleText(HANDLE console, std::string_view utf8) {
    const std::wstring wide = Wide(utf8);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD put = 0;
        // At most 8192 UTF-16 units a call; a call that writes nothing sets ERROR_WRITE_FAULT so
        // the loop cannot spin forever.
        const auto count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!::WriteConsoleW(console, wide.data() + done, count, &put, nullptr))
            return false;
        if (put == 0) {
            ::SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += put;
    }
    return true;
}

bool WriteBytes(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD put = 0;
        // WriteFile takes at most a DWORD's worth a call.
        const auto count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!::WriteFile(handle, bytes.data(), count, &put, nullptr))
            return false;
        // A partial write leaves the rest for the next pass.
        bytes.remove_prefix(put);
    }
    return true;
}

std::string NarrowName(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    // With UTF-8 as the code page (the program's manifest asks for it) every name fits.
    if (::GetACP() == CP_UTF8)
        return Utf8(wide);
    // WC_NO_BEST_FIT_CHARS stops lookalike substitutes, so lacking reports any character with no
    // exact form in the code page; UTF-8 is handled above because that code page accepts neither
    // the flag nor the lacking argument.
    BOOL lacking = FALSE;
    const int length = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size,
                                             nullptr, 0, nullptr, &lacking);
    if (length <= 0 || lacking)
        return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), size, narrow.data(), length,
                          nullptr, &lacking);
    return lacking ? std::string() : narrow;
}

namespace {

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return EPIPE;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    default:
        // 0 leaves the error to the system's own message text.
        return 0;
    }
}

} // namespace

std::string ErrorText(DWORD error) {
    if (const int number = ErrnoOf(error))
        return std::strerror(number);
    wchar_t* text = nullptr;
    // FormatMessageW allocates the text, which LocalFree releases; on failure text stays null and
    // length 0.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", length);
    if (text)
        ::LocalFree(text);
    // The system's texts end in a full stop and a line break; messages add their own ending.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.'))
        message.pop_back();
    if (message.empty())
        return "system error " + std::to_string(error);
    return Utf8(message);
}

} // namespace platform::windows
