// Where the conversion run's lines go: an export file, standard output, or a stand-in that a test
// hands the run.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class IExportOutput {
public:
    virtual ~IExportOutput() = default;
    // Appends bytes as they are; a failure raises EInOutError.
    virtual void Write(std::string_view bytes) = 0;
    // Writes out what is still held. A file written in place is released; a replacement is
    // written out to the disk, ready to take its file's place. A failure raises EInOutError.
    virtual void Close() = 0;
    // Puts a replacement in its file's place (after Close); nothing for a file written in place.
    // A failure raises EInOutError.
    virtual void Commit() {}
    // The run failed: a file written in place keeps what was written (errors ignored); a
    // replacement is dropped and its file stays as it was.
    virtual void Abandon() noexcept {
        try {
            Close();
        } catch (...) {
        }
    }
};

// How an export file is written.
enum class TOutputMode {
    // Created or emptied at once and written as the run goes: the classic format, and a named
    // pipe or a device.
    InPlace,
    // Built aside and put in the file's place by Commit: a failed run leaves the file as it was.
    Replacement,
    // The process's standard output; the name only appears in messages.
    StandardOutput,
};

// Creates an export file; a file that cannot be created raises EInOutError.
using TExportOutputFactory =
    std::function<std::unique_ptr<IExportOutput>(const std::string& name, TOutputMode mode)>;

// The real export file (or standard output), buffered.
std::unique_ptr<IExportOutput> CreateExportFile(const std::string& name, TOutputMode mode);
