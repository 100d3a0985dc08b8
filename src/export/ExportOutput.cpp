#include "export/ExportOutput.h"

#include "platform/FileSystem.h"

namespace {

class TExportFile : public IExportOutput {
public:
    explicit TExportFile(const std::string& name) : file_(name) {}
    TExportFile(int descriptor, const std::string& name) : file_(descriptor, name) {}
    void Write(std::string_view bytes) override { file_.Write(bytes); }
    void Close() override { file_.Close(); }

private:
    platform::TOutputFile file_;
};

} // namespace

std::unique_ptr<IExportOutput> CreateExportFile(const std::string& name) {
    return std::make_unique<TExportFile>(name);
}

std::unique_ptr<IExportOutput> CreateStandardOutput() {
    return std::make_unique<TExportFile>(1, "standard output");
}
