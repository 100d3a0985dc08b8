// The classic export format: comma-separated 8-bit text as the handheld stored it, no quoting,
// CR LF line ends, every group in one file. Values lose what would break a line or a cell or run
// as a formula in a spreadsheet: the note's line feeds become blanks, commas in project texts
// become ";", and notes and project names beginning with a sign get a blank in front.
#pragma once

#include "export/ExportOutput.h"
#include "export/ExportSink.h"
#include "export/LineBuffer.h"

#include <memory>
#include <string>

class TClassicSink : public IExportSink {
public:
    explicit TClassicSink(IExportOutput& output);
    // A sink that owns its output.
    explicit TClassicSink(std::unique_ptr<IExportOutput> output);

    void BeginGroup(TGroupKind, bool) override {}
    void BeginRow(TRowRole role) override;
    void RowLabel(std::string_view label) override { line_.Append(label); }
    void Cell(const TExportField& field, std::string_view value) override;
    void EndRow() override;
    void AbortRow() override;
    void Finish() override;
    void Abandon() noexcept override;

private:
    std::unique_ptr<IExportOutput> owned_;
    IExportOutput& output_;
    TLineBuffer line_;
    TRowRole role_ = TRowRole::Values;
    bool firstCell_ = true;
};

// Every line feed becomes a blank; carriage returns stay.
void FlattenLineBreaks(std::string& text);
void FlattenLineBreaks(char* begin, char* end);
// Puts a blank in front of a text that begins with "-", "+", "*", "/", "=" or "@", so that a
// spreadsheet reads the cell as text instead of running it as a formula.
void ProtectLeadingSign(std::string& text);
