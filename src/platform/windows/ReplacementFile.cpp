// Replacement files on Windows. Windows has no unnamed files: the new version gets a short random
// name at once, which a console's Ctrl+C, Ctrl+Break or closing removes (platform/SignalCleanup.h).
// An existing file is replaced with ReplaceFileW, which keeps its attributes, its access rights and
// its owner; a new one is moved into place with MOVEFILE_WRITE_THROUGH.
#include "platform/ReplacementFile.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/NativeReplacement.h"
#include "platform/SignalCleanup.h"
#include "platform/TemporaryNames.h"
#include "platform/windows/WindowsFiles.h"

#include <cerrno>
#include <utility>
#include <vector>

namespace platform {

using windows::Attributes;
using windows::IsFolder;
using windows::kShareAll;
using windows::Raise;
using windows::RaiseErrno;
using windows::THandle;
using windows::Wide;

namespace {

constexpr std::size_t kCopySize = 1 << 16;

// What a new version takes over from the file it replaces; ReplaceFileW keeps them as well, but
// not every implementation of it does.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

bool Missing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// The existing file of the name (after its links), opened for writing without emptying it, which
// proves the user may write it; an invalid handle when there is no such file. Raises EInOutError
// naming shownName for a folder and for a file that cannot be written.
THandle OpenExisting(const std::string& target, const std::string& shownName) {
    if (IsFolder(Attributes(target)))
        RaiseErrno(EISDIR, shownName);
    THandle file(::CreateFileW(Wide(target).c_str(), GENERIC_WRITE, kShareAll, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        const DWORD error = ::GetLastError();
        if (!Missing(error))
            Raise(error, shownName);
    }
    return file;
}

// The full name: ReplaceFileW takes relative names on Windows, not everywhere (wine).
std::string FullName(const std::string& name) {
    const std::wstring wide = Wide(name);
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()),
                                                full.data(), nullptr);
        if (length == 0)
            return name;
        if (length < full.size()) {
            full.resize(length);
            return windows::Utf8(full);
        }
        full.resize(length);
    }
}

} // namespace

void CheckReplaceable(const std::string& name) {
    if (name.empty())
        RaiseErrno(ENOENT, name);
    OpenExisting(FollowLinks(name), name);
}

struct native::TNewVersion::TState {
    std::string name;   // as given, for messages
    std::string target; // the file replaced, after the links
    bool renamed = true;
    bool existed = false;
    // The file written in place at Commit, open for writing since the start.
    THandle destination;
    bool destinationDisk = false;
    // The new version, open for reading and writing, and its name.
    THandle temporary;
    std::string temporaryName;
    TRemovedOnSignal guard;
    std::string writerName;
    bool committed = false;

    ~TState() {
        temporary.Close();
        destination.Close();
        if (!committed && !temporaryName.empty())
            ::DeleteFileW(Wide(temporaryName).c_str());
    }

    // Discards the new version and raises the error naming the file (or another name).
    [[noreturn]] void Fail(DWORD error) { Fail(error, name); }
    [[noreturn]] void Fail(DWORD error, const std::string& named) {
        temporary.Close();
        destination.Close();
        if (!temporaryName.empty())
            ::DeleteFileW(Wide(temporaryName).c_str());
        temporaryName.clear();
        guard.Release();
        Raise(error, named);
    }

    // The temporary file in the folder under a fresh short name; 0 or the error.
    DWORD CreateTemporary(const std::string& folder) {
        for (int attempt = 0; attempt < temporary::kAttempts; ++attempt) {
            std::string candidate = JoinPath(folder, temporary::RandomName());
            DWORD error = 0;
            const bool created = guard.GuardIfCreated(candidate, [&] {
                // Shared for writing: the workbook's zip writer opens the file by name once more.
                temporary = THandle(::CreateFileW(
                    Wide(candidate).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
                error = ::GetLastError();
                return temporary.IsValid();
            });
            if (created) {
                temporaryName = std::move(candidate);
                return 0;
            }
            if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
                return error;
        }
        return ERROR_FILE_EXISTS;
    }

    // The temporary file's name as the C runtime's fopen reads names, for the workbook's zip writer:
    // the code page's form of the name, else the short form Windows keeps of it.
    void ChooseWriterName() {
        const std::wstring wide = Wide(temporaryName);
        writerName = windows::NarrowName(wide);
        if (!writerName.empty())
            return;
        std::wstring shortName(wide.size() + 1, L'\0');
        const DWORD length = ::GetShortPathNameW(wide.c_str(), shortName.data(),
                                                 static_cast<DWORD>(shortName.size()));
        if (length > 0 && length < shortName.size()) {
            shortName.resize(length);
            writerName = windows::NarrowName(shortName);
        }
        if (writerName.empty())
            throw EInOutError("the folder's name has characters that this system's code page "
                              "lacks, and no short form",
                              name);
    }

    void Write(std::string_view bytes) {
        if (!windows::WriteBytes(temporary.Get(), bytes))
            Fail(::GetLastError());
    }

    // Writes the new version into the file itself, from its start.
    void CopyIntoDestination() {
        std::vector<char> chunk(kCopySize);
        std::uint64_t offset = 0;
        for (;;) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD got = 0;
            if (!::ReadFile(temporary.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &got,
                            &at)) {
                const DWORD error = ::GetLastError();
                if (error != ERROR_HANDLE_EOF)
                    Fail(error);
            }
            if (got == 0)
                break;
            if (!windows::WriteBytes(destination.Get(), std::string_view(chunk.data(), got)))
                Fail(::GetLastError());
            offset += got;
        }
        // A file keeps no bytes beyond the new version and reaches the disk with it.
        if (destinationDisk &&
            (!::SetEndOfFile(destination.Get()) || !::FlushFileBuffers(destination.Get())))
            Fail(::GetLastError());
        destination.Close();
    }
};

namespace native {

// A new file takes its folder's access rights: in the user's profile, the user's alone, whatever
// the access asked for.
TNewVersion::TNewVersion(const std::string& name, TNewFileAccess)
    : state_(std::make_unique<TState>()) {
    TState& s = *state_;
    s.name = name;
    if (name.empty())
        RaiseErrno(ENOENT, name);
    s.target = FullName(FollowLinks(name));
    THandle existing = OpenExisting(s.target, name);
    BY_HANDLE_FILE_INFORMATION old{};
    if (existing.IsValid()) {
        s.existed = true;
        s.destinationDisk = ::GetFileType(existing.Get()) == FILE_TYPE_DISK;
        // A file with other links would lose them to a replacement; a device or a pipe has no
        // place to take.
        s.renamed = s.destinationDisk && ::GetFileInformationByHandle(existing.Get(), &old) &&
                    old.nNumberOfLinks == 1;
    }
    if (s.renamed) {
        const DWORD error = s.CreateTemporary(FolderOf(s.target));
        // A file the user may write in a folder the user may not change is written in place, as
        // the classic export writes it.
        if (error != 0 && !(existing.IsValid() && error == ERROR_ACCESS_DENIED))
            Raise(error, name);
        s.renamed = error == 0;
    }
    if (s.renamed) {
        existing.Close();
        if (const DWORD kept = old.dwFileAttributes & kKeptAttributes; s.existed && kept) {
            FILE_BASIC_INFO basic{};
            basic.FileAttributes = kept;
            if (!::SetFileInformationByHandle(s.temporary.Get(), FileBasicInfo, &basic,
                                              sizeof basic))
                s.Fail(::GetLastError());
        }
    } else {
        s.destination = std::move(existing);
        const std::string folder = TemporaryFolder();
        if (const DWORD error = s.CreateTemporary(folder); error != 0)
            s.Fail(error, folder);
    }
    s.ChooseWriterName();
}

TNewVersion::~TNewVersion() = default;

const std::string& TNewVersion::WriterName() const { return state_->writerName; }

void TNewVersion::Write(std::string_view bytes) { state_->Write(bytes); }

void TNewVersion::Prepare() {
    TState& s = *state_;
    if (s.renamed) {
        // On the disk before it takes the file's place, so a crash leaves the old or the new
        // version; whatever wrote it by name, its data is the file's.
        if (!::FlushFileBuffers(s.temporary.Get()))
            s.Fail(::GetLastError());
        s.temporary.Close();
    }
}

void TNewVersion::Commit() {
    TState& s = *state_;
    if (s.renamed) {
        const std::wstring temporaryName = Wide(s.temporaryName);
        const std::wstring target = Wide(s.target);
        const bool replaced =
            s.existed ? ::ReplaceFileW(target.c_str(), temporaryName.c_str(), nullptr,
                                       REPLACEFILE_IGNORE_MERGE_ERRORS |
                                           REPLACEFILE_IGNORE_ACL_ERRORS,
                                       nullptr, nullptr)
                      : ::MoveFileExW(temporaryName.c_str(), target.c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        if (!replaced)
            s.Fail(::GetLastError());
    } else {
        s.CopyIntoDestination();
        s.temporary.Close();
        ::DeleteFileW(Wide(s.temporaryName).c_str());
    }
    s.guard.Release();
    s.temporaryName.clear();
    s.committed = true;
}

} // namespace native

} // namespace platform
