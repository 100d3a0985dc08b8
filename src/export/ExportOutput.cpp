/*
 * Concrete export outputs: a file written in place or standard output, both forwarded to
 * platform::TOutputFile, and a replacement file held in an optional so that Abandon can drop it.
 * CreateExportFile chooses between them by mode.
 */
#include "export/ExportOutput.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"

#include <optional>

namespace {

class TExportFile : public IExportOutput {
public:
    explicit TExportFile(const std::string& name) : file_(name) {}
    TExportFile(platform::TOutputFile::TStandardOutput, const std::string& name)
        : file_(platform::TOutputFile::TStandardOutput{}, name) {}
    void Write(std::string_view bytes) override { file_.Write(bytes); }
    void Close() override { file_.Close(); }

private:
    platform::TOutputFile file_;
};

class TReplacementOutput : public IExportOutput {
public:
    explicit TReplacementOutput(const std::string& name)
        : name_(name), file_(std::in_place, name) {}
    void Write(std::string_view bytes) override { Open().Write(bytes); }
    void Close() override { Open().Prepare(); }
    void Commit() override { Open().Commit(); }
    void Abandon() noexcept override { file_.reset(); }

private:
    // Every call after Abandon has emptied file_ lands here and raises EInOutError with the file's
    // name instead of using a dropped file.
    platform::TReplacementFile& Open() {
        if (!file_)
            throw platform::EInOutError("file not open", name_);
        return *file_;
    }

    std::string name_;
    std::optional<platform::TReplacementFile> file_;
};

} // namespace

std::unique_ptr<IExportOutput> CreateExportFile(const std::string& name, TOutputMode mode) {
    switch (mode) {
    case TOutputMode::Replacement:
        return std::make_unique<TReplacementOutput>(name);
    case TOutputMode::StandardOutput:
        return std::make_unique<TExportFile>(platform::TOutputFile::TStandardOutput{}, name);
    case TOutputMode::InPlace:
        // InPlace leaves the switch, so it and any value outside the three enumerators get the
        // file written in place.
        break;
    }
    return std::make_unique<TExportFile>(name);
}
