// A new version of a file that takes the file's place in one piece, and only when it is complete.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Raises EInOutError naming the file when no new version can be put in its place: a folder, a
// socket or a block device, a named pipe without a reader, or an existing file the user may not
// write (a replacement must never gain a right the user lacks, even where the folder would allow
// it). Creates and changes nothing.
void CheckReplaceable(const std::string& name);

// Who may read a file that a replacement creates; an existing file keeps its permissions.
enum class TNewFileAccess {
    Usual,     // as the system's defaults for a new file give
    OwnerOnly, // the user alone (on POSIX 0600; Windows' profile folders are the user's already)
};

// The new version is built in a temporary file that has no name while it is written, so that
// nothing is left behind whatever ends the program; where the system offers no such files it gets
// a short random name, removed on the signals that end a program (platform/SignalCleanup.h).
//
// Committing takes two steps, so that several files can all be made durable before any of them
// takes its place: Prepare writes the new version out to the disk, and Commit puts it in place.
// A file the user owns, with no other link, is replaced by renaming the new version over it (with
// the file's permission bits); a new file is created with the usual permissions, or readable by
// the user alone when asked. A file with other
// links or another owner, one in a folder the user may not change, a named pipe and a device are
// written in place at Commit, from a copy built in the temporary folder, so the file keeps its
// owner, permissions and links. A name that is a symbolic link stays one: the file it leads to is
// replaced.
//
// Dropped without a Commit, the temporary file goes and the file stays as it was.
class TReplacementFile {
public:
    // Checks the file as CheckReplaceable does and creates the temporary file; raises EInOutError.
    explicit TReplacementFile(const std::string& name,
                              TNewFileAccess access = TNewFileAccess::Usual);
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    const std::string& Name() const;
    // The name through which a writer that opens its file by name (the workbook's zip writer) writes
    // the new version instead of Write.
    const std::string& WriterName() const;

    // Appends bytes; raises EInOutError naming the file.
    void Write(std::string_view bytes);
    // Writes the new version out to the disk; raises EInOutError naming the file.
    void Prepare();
    // Puts the new version in the file's place (preparing it first when that was not done);
    // raises EInOutError naming the file.
    void Commit();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

// While it lives, replacement files use named temporary files, as on systems without unnamed ones;
// for tests of that way.
class TNamedTemporariesOverride {
public:
    TNamedTemporariesOverride();
    ~TNamedTemporariesOverride();
    TNamedTemporariesOverride(const TNamedTemporariesOverride&) = delete;
    TNamedTemporariesOverride& operator=(const TNamedTemporariesOverride&) = delete;

private:
    bool previous_;
};

} // namespace platform
