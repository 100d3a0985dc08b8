// The file access of the core on Windows: names in UTF-8 inside the program, UTF-16 at the API.
// The classes keep a C runtime descriptor, as on other systems, over a handle opened with the
// sharing a POSIX program expects (others may read, write, rename and delete meanwhile).
#include "platform/FileSystem.h"

#include "platform/Errors.h"
#include "platform/NativeFiles.h"
#include "platform/windows/WindowsFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <fcntl.h>
#include <filesystem>
#include <io.h>

namespace platform {

namespace windows {

void Raise(DWORD error, const std::string& name) { throw EInOutError(ErrorText(error), name); }

void RaiseErrno(int number, const std::string& name) {
    throw EInOutError(std::strerror(number), name);
}

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

int DescriptorOf(HANDLE handle, int flags) {
    const int fd =
        ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
    if (fd < 0)
        ::CloseHandle(handle);
    return fd;
}

DWORD Attributes(const std::string& name) {
    return name.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(Wide(name).c_str());
}

bool IsFolder(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace windows

using windows::Attributes;
using windows::DescriptorOf;
using windows::ErrorText;
using windows::HandleOf;
using windows::IsFolder;
using windows::kShareAll;
using windows::Raise;
using windows::RaiseErrno;
using windows::THandle;
using windows::Utf8;
using windows::Wide;

namespace {

// ReadFile takes at most this many bytes a call.
constexpr std::size_t kMostPerCall = 1u << 30;

// Opened to look at, not to read: a folder too.
HANDLE OpenToLookAt(const std::string& name) {
    return ::CreateFileW(Wide(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::int64_t Combined(DWORD high, DWORD low) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

// What every name of a file shares: its volume and its number there, and its times besides.
struct TIdentity {
    ULONGLONG volume = 0;
    FILE_ID_128 id{};
    LONGLONG created = 0;
    LONGLONG written = 0;
};

bool IdentityOf(HANDLE file, TIdentity& identity) {
    FILE_ID_INFO id{};
    FILE_BASIC_INFO times{};
    if (::GetFileInformationByHandleEx(file, FileIdInfo, &id, sizeof id) &&
        ::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)) {
        identity = {id.VolumeSerialNumber, id.FileId, times.CreationTime.QuadPart,
                    times.LastWriteTime.QuadPart};
        return true;
    }
    // Systems before Windows 8 know the shorter numbers only.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return false;
    identity.volume = info.dwVolumeSerialNumber;
    const auto index = static_cast<std::uint64_t>(Combined(info.nFileIndexHigh, info.nFileIndexLow));
    for (int i = 0; i < 8; ++i) // as the longer number holds it
        identity.id.Identifier[i] = static_cast<BYTE>(index >> (8 * i));
    identity.created = Combined(info.ftCreationTime.dwHighDateTime, info.ftCreationTime.dwLowDateTime);
    identity.written = Combined(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return true;
}

bool IdentityOf(const std::string& name, TIdentity& identity) {
    if (name.empty())
        return false;
    const THandle file(OpenToLookAt(name));
    return file.IsValid() && IdentityOf(file.Get(), identity);
}

bool SameIdentity(const TIdentity& a, const TIdentity& b) {
    // A handle the process inherited may come without its volume (wine gives none to standard
    // handles); its number and times then tell it.
    const bool sameVolume = a.volume == b.volume || a.volume == 0 || b.volume == 0;
    return sameVolume && std::memcmp(&a.id, &b.id, sizeof a.id) == 0 && a.created == b.created &&
           a.written == b.written;
}

// Nanoseconds of a file time (100-nanosecond steps since 1601).
std::int64_t Nanoseconds(const FILETIME& time) {
    return Combined(time.dwHighDateTime, time.dwLowDateTime) * 100;
}

// A file name for the comparisons of places: absolute, "." and ".." and links of folders resolved
// as far as the folders exist.
std::filesystem::path Place(const std::string& name, std::error_code& error) {
    const std::filesystem::path path(Wide(FollowLinks(name)));
    const auto absolute = std::filesystem::absolute(path, error);
    if (error)
        return absolute;
    return std::filesystem::weakly_canonical(absolute, error).make_preferred();
}

} // namespace

bool FileExists(const std::string& name) {
    const DWORD attributes = Attributes(name);
    return attributes != INVALID_FILE_ATTRIBUTES && !IsFolder(attributes);
}

bool NameTaken(const std::string& name) {
    // A link is there whether or not what it leads to is.
    return Attributes(name) != INVALID_FILE_ATTRIBUTES;
}

std::string CurrentDirectory() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (length == 0)
            return ".";
        if (length < buffer.size()) {
            buffer.resize(length);
            return Utf8(buffer);
        }
        buffer.resize(length);
    }
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    if (directory.empty())
        return name;
    if (directory.back() == '/' || directory.back() == '\\')
        return directory + name;
    // The separator the folder's name already uses; "\\" as Windows writes names.
    const bool slashes = directory.find('\\') == std::string::npos &&
                         directory.find('/') != std::string::npos;
    return directory + (slashes ? "/" : "\\") + name;
}

bool SameFile(const std::string& a, const std::string& b) {
    TIdentity first, second;
    return IdentityOf(a, first) && IdentityOf(b, second) && SameIdentity(first, second);
}

bool SameFileOrPlace(const std::string& a, const std::string& b) {
    if (SameFile(a, b))
        return true;
    if (a.empty() || b.empty())
        return false;
    std::error_code error;
    const auto first = Place(a, error);
    if (error)
        return false;
    const auto second = Place(b, error);
    if (error)
        return false;
    // Windows' file names do not tell capitals from small letters.
    const std::wstring& x = first.native();
    const std::wstring& y = second.native();
    return ::CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                                  static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

static TFileStamp StampOf(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info))
        return {};
    // The change time moves with every write, also where the modification time was set back.
    FILE_BASIC_INFO times{};
    const std::int64_t changed =
        ::GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times)
            ? times.ChangeTime.QuadPart * 100
            : Nanoseconds(info.ftLastWriteTime);
    return {true,
            info.dwVolumeSerialNumber,
            static_cast<std::uint64_t>(Combined(info.nFileIndexHigh, info.nFileIndexLow)),
            Combined(info.nFileSizeHigh, info.nFileSizeLow),
            Nanoseconds(info.ftLastWriteTime),
            changed};
}

TFileStamp FileStamp(const std::string& name) {
    if (name.empty())
        return {};
    const THandle file(OpenToLookAt(name));
    return file.IsValid() ? StampOf(file.Get()) : TFileStamp{};
}

// Opens a regular file for reading; sets the error to report otherwise.
static int OpenForReading(const std::string& name, std::string& problem) {
    if (IsFolder(Attributes(name))) {
        problem = std::strerror(EISDIR);
        return -1;
    }
    THandle file(::CreateFileW(Wide(name).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        problem = name.empty() ? std::strerror(ENOENT) : ErrorText(::GetLastError());
        return -1;
    }
    // A device or a pipe is no database: reading one could wait for ever.
    if (::GetFileType(file.Get()) != FILE_TYPE_DISK) {
        problem = std::strerror(EINVAL);
        return -1;
    }
    const int fd = DescriptorOf(file.Release(), _O_RDONLY);
    if (fd < 0)
        problem = std::strerror(EMFILE);
    return fd;
}

TInputFile::TInputFile(const std::string& name) : name_(name) {
    std::string problem;
    fd_ = OpenForReading(name, problem);
    if (fd_ < 0)
        throw EInOutError(problem, name);
}

TInputFile::TInputFile(const std::string& name, std::nothrow_t) : name_(name) {
    std::string problem;
    fd_ = OpenForReading(name, problem);
}

TInputFile::~TInputFile() {
    if (fd_ >= 0)
        ::_close(fd_);
}

std::int64_t TInputFile::Size() const {
    LARGE_INTEGER size{};
    if (fd_ < 0 || !::GetFileSizeEx(HandleOf(fd_), &size))
        return -1;
    return size.QuadPart;
}

TFileStamp TInputFile::Stamp() const {
    return fd_ < 0 ? TFileStamp{} : StampOf(HandleOf(fd_));
}

std::size_t TInputFile::ReadAt(std::int64_t offset, char* buffer, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        // The offset travels with the call, so reads never depend on a shared file position.
        OVERLAPPED at{};
        const auto position = static_cast<std::uint64_t>(offset) + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        const auto wanted = static_cast<DWORD>(std::min(count - done, kMostPerCall));
        if (!::ReadFile(HandleOf(fd_), buffer + done, wanted, &got, &at)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_HANDLE_EOF)
                break;
            Raise(error, name_);
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

namespace native {

int OpenOutput(const std::string& name) {
    if (name.empty())
        RaiseErrno(ENOENT, name);
    if (IsFolder(Attributes(name)))
        RaiseErrno(EISDIR, name);
    THandle file(::CreateFileW(Wide(name).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        Raise(::GetLastError(), name);
    switch (::GetFileType(file.Get())) {
    case FILE_TYPE_DISK:
        if (!::SetEndOfFile(file.Get()))
            Raise(::GetLastError(), name);
        break;
    case FILE_TYPE_CHAR: // a console, NUL
    case FILE_TYPE_PIPE:
        break;
    default:
        throw EInOutError("not a file that can be written", name);
    }
    const int fd = DescriptorOf(file.Release(), _O_WRONLY);
    if (fd < 0)
        RaiseErrno(EMFILE, name);
    return fd;
}

int OpenStandardOutput(const std::string& name) {
    const HANDLE original = ::GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE copy = INVALID_HANDLE_VALUE;
    if (original == INVALID_HANDLE_VALUE || original == nullptr ||
        !::DuplicateHandle(::GetCurrentProcess(), original, ::GetCurrentProcess(), &copy, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        RaiseErrno(EBADF, name);
    const int fd = DescriptorOf(copy, _O_WRONLY);
    if (fd < 0)
        RaiseErrno(EMFILE, name);
    return fd;
}

void WriteAll(int fd, std::string_view bytes, const std::string& name, bool text) {
    const HANDLE handle = HandleOf(fd);
    const bool written = text && windows::IsConsole(handle) ? windows::WriteConsoleText(handle, bytes)
                                                            : windows::WriteBytes(handle, bytes);
    if (!written)
        Raise(::GetLastError(), name);
}

void Close(int fd, const std::string& name) {
    if (::_close(fd) != 0)
        RaiseErrno(errno, name);
}

void CloseQuietly(int fd) { ::_close(fd); }

} // namespace native

std::string FollowLinks(const std::string& name) {
    const DWORD attributes = Attributes(name);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return name;
    // Opened through the link: the system names the file it leads to.
    const THandle file(::CreateFileW(Wide(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsValid())
        return name;
    std::wstring target(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            file.Get(), target.data(), static_cast<DWORD>(target.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            return name;
        if (length < target.size()) {
            target.resize(length);
            break;
        }
        target.resize(length);
    }
    // The system answers in its long form; the usual one reads better in messages.
    if (target.rfind(L"\\\\?\\UNC\\", 0) == 0)
        target = L"\\\\" + target.substr(8);
    else if (target.rfind(L"\\\\?\\", 0) == 0)
        target = target.substr(4);
    return Utf8(target);
}

std::string FolderOf(const std::string& name) {
    const auto separator = name.find_last_of("/\\");
    const bool drive = name.size() >= 2 && name[1] == ':' && std::iswalpha(name[0]);
    if (separator == std::string::npos)
        return drive ? name.substr(0, 2) : "."; // "C:x" lies in drive C's current folder
    // The root folder keeps its separator: "\\x" and "C:\\x" lie in "\\" and "C:\\".
    if (separator == 0 || (drive && separator == 2))
        return name.substr(0, separator + 1);
    return name.substr(0, separator);
}

namespace {

bool IsPipeName(const std::string& name) {
    // Opening a pipe to look at it would take one of its server's connections.
    if (name.size() < 9)
        return false;
    std::string prefix = name.substr(0, 9);
    std::replace(prefix.begin(), prefix.end(), '/', '\\');
    for (char& c : prefix)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return prefix == "\\\\.\\pipe\\" || prefix == "\\\\?\\pipe\\";
}

} // namespace

TFileKind KindOf(const std::string& name) {
    if (name.empty())
        return TFileKind::Missing;
    if (IsPipeName(name))
        return TFileKind::NamedPipe;
    // Opened without any access: a device (NUL, CON) shows what it is as well as a file does.
    const THandle file(::CreateFileW(Wide(name).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                     FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.IsValid())
        return TFileKind::Missing;
    switch (::GetFileType(file.Get())) {
    case FILE_TYPE_CHAR:
        return TFileKind::CharacterDevice;
    case FILE_TYPE_PIPE:
        return TFileKind::NamedPipe;
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(file.Get(), &info))
            return IsFolder(Attributes(name)) ? TFileKind::Folder : TFileKind::Regular;
        return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? TFileKind::Folder
                                                                  : TFileKind::Regular;
    }
    default:
        return TFileKind::Other;
    }
}

bool StandardOutputIs(const std::string& name) {
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    TIdentity first, second;
    return out != INVALID_HANDLE_VALUE && out != nullptr && ::GetFileType(out) == FILE_TYPE_DISK &&
           IdentityOf(out, first) && IdentityOf(name, second) && SameIdentity(first, second);
}

std::string TemporaryFolder() {
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD length = ::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length > folder.size())
        return ".";
    folder.resize(length);
    // Without its last separator, as the folders of the other systems are named.
    if (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    return Utf8(folder);
}

std::FILE* OpenScratchFile() {
    const std::wstring folder = Wide(TemporaryFolder());
    wchar_t name[MAX_PATH + 1];
    if (::GetTempFileNameW(folder.c_str(), L"kov", 0, name) == 0) {
        errno = EACCES;
        return nullptr;
    }
    // "T": kept in memory while it fits, "D": deleted when closed, whatever ends the program.
    std::FILE* file = ::_wfopen(name, L"w+bTD");
    if (!file)
        ::DeleteFileW(name);
    return file;
}

} // namespace platform
