// Fixtures of the export tests: records with the values the expected lines show, an output that
// collects (or refuses) bytes, fixed date-range ends and export options with a chosen set of flags.
#pragma once

#include "export/DateSelector.h"
#include "export/ExportOutput.h"
#include "export/OptionsClass.h"
#include "platform/Dates.h"
#include "platform/Errors.h"
#include "sources/IniClass.h"

#include "PdbBuilder.h"
#include "RecordBytes.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

namespace exportfixtures {

// The shared record layouts with the values these tests expect in their lines.
struct Entry : testsupport::WorkEntryFields {
    Entry() { project = "Alpha"; }
    std::string Bytes() const { return testsupport::WorkEntryBytes(*this); }
};

struct ContractSettings : testsupport::ContractSettingsFields {
    ContractSettings() {
        flags = 1; // suppress warnings
        effectiveDay = 5;
        effectiveMonth = 3;
        effectiveYear = 2001;
    }
    std::string Bytes() const { return testsupport::ContractSettingsBytes(*this); }
};

struct ContractTimes : testsupport::ContractTimesFields {
    ContractTimes() {
        dayMinutes = {0, 480, 480, 480, 480, 450, 0};
        overtimeAfterMinutes = 90;
    }
    std::string Bytes() const { return testsupport::ContractTimesBytes(*this); }
};

struct Project : testsupport::ProjectFields {
    Project() {
        shortName = "Alpha";
        longName = "Project Alpha";
        description = "The first project";
        fixStartCosts = "10,50";
        fixCostsPerDay = "1";
        fixCostsPerWorkedDay = "2";
        fixCostsPerRecord = "3";
        costsPerUnit = "0,25";
        unitSize = "6";
        projectEnd = "31.12.2002";
        plannedTime = "100";
    }
    std::string Bytes() const { return testsupport::ProjectBytes(*this); }
};

// Collects what the writers append; with a limit it takes that many bytes and then raises the
// error a full disk gives.
class TStringOutput : public IExportOutput {
public:
    explicit TStringOutput(std::optional<std::size_t> limit = std::nullopt) : limit_(limit) {}

    void Write(std::string_view bytes) override {
        if (limit_ && text.size() + bytes.size() > *limit_) {
            text.append(bytes.substr(0, *limit_ - text.size()));
            throw platform::EInOutError("No space left on device", "out.csv");
        }
        text.append(bytes);
    }
    void Close() override { ++closeCount; }

    std::string text;
    int closeCount = 0;

private:
    std::optional<std::size_t> limit_;
};

// One end of the date range fixed to a day, or raising the selector's date error.
class TFixedDay : public IDateSelector {
public:
    TFixedDay(int year, int month, int day) : year_(year), month_(month), day_(day) {}
    platform::TDate GetSelectedDate() override {
        ++reads;
        return platform::EncodeDate(year_, month_, day_);
    }
    bool HoldsOneDay() const override { return holdsOneDay; }
    void Set(int year, int month, int day) {
        year_ = year;
        month_ = month;
        day_ = day;
    }
    int reads = 0;
    // Whether it tells the writer that its day never changes (as the command line's do).
    bool holdsOneDay = false;

private:
    int year_, month_, day_;
};

// Export options on their own settings file with every flag as given.
inline TOptionsClass OptionsWithAll(const std::string& settingsFile, bool value) {
    // In one piece: a setter for each flag would replace the file (and sync it) every time.
    std::string text = "[ExportOptions1]\n";
    for (std::size_t i = 0; i < ExportFlagCount; ++i)
        text += std::string(ExportFlagKey(static_cast<TExportFlag>(i))) + (value ? "=1\n" : "=0\n");
    testsupport::WriteFileBytes(settingsFile, text);
    return TOptionsClass{TIniClass(settingsFile)};
}

// Only the given flags set.
inline TOptionsClass OptionsWithOnly(const std::string& settingsFile,
                                     std::initializer_list<TExportFlag> flags) {
    TOptionsClass options = OptionsWithAll(settingsFile, false);
    for (TExportFlag flag : flags)
        options.Set(flag, true);
    return options;
}

} // namespace exportfixtures
