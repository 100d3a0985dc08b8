// The classic export format: comma-separated 8-bit text as the handheld stored it, no quoting,
// CR LF line ends, every group in one file. Values lose what would break a line or a cell or run
// as a formula in a spreadsheet: the note's line feeds become blanks, commas in project texts
// become ";", and notes (at their start and after each carriage return), project texts (at each
// of their lines) and a contract's typed-in values that begin like a formula get a blank in front.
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
    void Cells(std::span<const TExportCell> cells, std::size_t characters) override;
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

// Which leading characters make a spreadsheet run a text as a formula: in a note or a project text
// any of "-", "+", "*", "/", "=" and "@"; in a contract's typed-in value "=", "+" and "@", and "-"
// unless the whole value is a plain number (its sign). A TAB or CR before one of them starts a
// formula as well.
enum class TFormulaSigns { All, NotNumberSigns };

// Copies text to out with every line feed made a blank (carriage returns stay); returns the end
// of what was written.
char* CopyFlattened(std::string_view text, char* out);
// Copies text to out (room for text.size() + 1), with a blank in front when it begins like a
// formula; returns the end of what was written.
char* ProtectLeadingSign(std::string_view text, char* out,
                         TFormulaSigns signs = TFormulaSigns::All);
// The same at the text's start and after each of its line breaks (LF, CR LF or a lone CR), since a
// spreadsheet starts a row at every one (room for 2 * text.size() + 1).
char* ProtectLineStarts(std::string_view text, char* out);
