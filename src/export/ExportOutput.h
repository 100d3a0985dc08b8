// Where the conversion run's lines go: the export file, or a stand-in that a test hands the run.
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
    // Writes out what is still held and releases the file; a failure raises EInOutError.
    virtual void Close() = 0;
};

// Creates (or empties) the export file of a name; a file that cannot be created raises EInOutError.
using TExportOutputFactory = std::function<std::unique_ptr<IExportOutput>(const std::string&)>;

// The real export file, buffered.
std::unique_ptr<IExportOutput> CreateExportFile(const std::string& name);
// The process's standard output, as the command line's "-o -" names it.
std::unique_ptr<IExportOutput> CreateStandardOutput();
