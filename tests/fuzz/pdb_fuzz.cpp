// libFuzzer entry point: any bytes as a database file, read through the reader and handed to every
// decoder. Finds crashes, hangs, reads outside a record and allocations out of proportion to the
// file; the walk's block reads must agree with single reads. Built only on request (CMakeLists.txt).
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/Errors.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Enough records to reach every path; a file of a million tiny records would only slow the run.
constexpr int MaxRecords = 2000;

// One scratch file per fuzzing process, removed when the process ends.
struct TScratchFile {
    // The process id in the name gives each fuzzing process running at the same time a file of its
    // own, so parallel jobs do not overwrite one another's input.
    std::string name = "/tmp/kovarin-fuzz-" + std::to_string(::getpid()) + ".pdb";
    ~TScratchFile() { std::remove(name.c_str()); }
};

const std::string& FuzzFile() {
    // A function-local static is built on the first call and destroyed at exit, so the name stays
    // fixed for the whole process and its destructor removes the file once.
    static const TScratchFile file;
    return file.name;
}

void WriteFile(const std::uint8_t* data, std::size_t size) {
    // Mode "wb" truncates, so each input fully replaces the previous one; a failed open or short
    // write traps, because the reader would otherwise see bytes the fuzzer never gave.
    FILE* file = std::fopen(FuzzFile().c_str(), "wb");
    if (!file)
        __builtin_trap();
    // An empty input skips fwrite and still leaves an empty file for the reader to open.
    if (size > 0 && std::fwrite(data, 1, size, file) != size)
        __builtin_trap();
    std::fclose(file);
}

// Each getter runs only for what it does on malformed text, and its result is dropped; only
// EConvertError from GetDateParts and GetBillable is accepted, so any other exception leaves the
// fuzzer and is reported.
void DecodeWorkEntry(const TRecordText& text, std::int64_t length) {
    TWorkRecordClass entry;
    entry.SetRecord(text, length);
    (void)entry.GetDate("German");
    (void)entry.GetDate("English");
    try {
        (void)entry.GetDateParts();
    } catch (const platform::EConvertError&) {
    }
    (void)entry.GetStartTime();
    (void)entry.GetEndTime();
    (void)entry.GetLunchBreak();
    (void)entry.GetLunchBreakLength();
    try {
        (void)entry.GetBillable();
    } catch (const platform::EConvertError&) {
    }
    (void)entry.GetRecordType();
    (void)entry.GetProject();
    (void)entry.GetNote();
}

// settings is the last '4' record seen before this '5' record, or empty text when none came first,
// so times records are decoded without settings as well.
void DecodeContract(const TRecordText& settings, const TRecordText& times) {
    TContractRecordClass contract;
    contract.SetSettingsRecord(settings);
    contract.SetTimesRecord(times);
    (void)contract.GetEffectiveFrom("English");
    (void)contract.GetEffectiveFrom("German");
    (void)contract.GetWeeklyWorkTime();
    (void)contract.GetLunchBreak();
    (void)contract.GetNormalStartTime();
    (void)contract.GetNormalEndTime();
    (void)contract.GetVacationDays();
    (void)contract.GetWorkingDays();
    (void)contract.GetSuppressWarningsText();
    (void)contract.HasStartOvertime();
    (void)contract.HasStartVacationDays();
    (void)contract.GetTimeCutOffType();
    (void)contract.GetTimeCutOffValue();
    (void)contract.HasHolidayCutOff();
    (void)contract.GetHolidayCutOffDate();
    (void)contract.GetHolidayCutOffValue();
    // Nine indices, more than a week holds, so days outside the week's numbering reach
    // IsWorkingDay and GetDayTime too.
    for (int day = 0; day <= 8; ++day) {
        (void)contract.IsWorkingDay(day);
        (void)contract.GetDayTime(day);
    }
    (void)contract.GetStartOvertime();
    (void)contract.GetStartVacationDays();
    (void)contract.GetOvertimeAfter();
    (void)contract.GetUnitSize();
}

void DecodeProject(const TRecordText& text, const char* language) {
    TProjectRecordClass project(language);
    project.SetRecord(text);
    (void)project.GetShortName(false);
    (void)project.GetLongName(true);
    (void)project.GetDescription(false);
    (void)project.GetStatisticRequest();
    (void)project.GetFixStartCostsForExport();
    (void)project.GetFixCostsPerDayForExport();
    (void)project.GetFixCostsPerWorkedDayForExport();
    (void)project.GetFixCostsPerRecordForExport();
    (void)project.GetCostsPerUnitForExport();
    (void)project.GetCalcSeparately();
    // A malformed unit size may throw EConvertError, which counts as an expected outcome here.
    try {
        (void)project.GetUnitSize();
    } catch (const platform::EConvertError&) {
    }
    (void)project.GetCurrency();
    (void)project.GetProjectEnd();
    (void)project.GetPlannedTime();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteFile(data, size);
    TPDBClass reader;
    // Bytes that do not open as a database are an expected outcome, not a finding.
    if (reader.Open(FuzzFile()) != TOpenResult::Opened)
        return 0;
    // Once opened, the counts must agree: at least one record, and no more leading records than
    // records in all.
    if (reader.GetRecordCount() < 1 ||
        reader.GetLeadingRecordCount() > reader.GetRecordCount())
        __builtin_trap();
    // Each date text uses a different language, so one header is formatted along three language
    // paths.
    reader.ReadHeader();
    (void)reader.GetCreationDateText("German");
    (void)reader.GetModificationDateText("English");
    (void)reader.GetBackupDateText("French");

    // One past the count so an out-of-range GetRecord is tried, capped by MaxRecords: 3 records
    // give k = 1..4, 5000 records give k = 1..2000.
    const int last = std::min(reader.GetRecordCount() + 1, MaxRecords);
    std::vector<TRecordText> single;
    for (int k = 1; k <= last; ++k) {
        single.push_back(reader.GetRecord(k));
        // No record may hold more bytes than the whole input; a larger one is memory out of
        // proportion to the file.
        if (single.back().HeldLength() > size) // never more than the file holds
            __builtin_trap();
    }

    TPDBMemClass image;
    TRecordText settings;
    // While the walk exists the same records are read a second time, and each must equal its
    // first-pass copy.
    TPDBClass::Walk walk(reader);
    for (int k = 1; k <= last; ++k) {
        // k is one-based, so its first-pass copy sits at index k - 1.
        const TRecordText text = reader.GetRecord(k);
        // A copy may end at the last non-zero byte where the block's view does not.
        if (!(text == single[static_cast<std::size_t>(k - 1)]))
            __builtin_trap();
        // Length and offset are asked for every k, including the one past the last record.
        const std::int64_t length = reader.GetRecordLength(k);
        (void)reader.GetRecordOffset(k);
        // The image receives each record with the length the reader reports, so the header and
        // entries built below come from the same records.
        image.AddRecord(text, length);
        // The first byte chooses the decoder: '4' only remembers settings for the next '5', and
        // any other byte goes to the work entry decoder.
        switch (text[0]) {
        case '4':
            settings = text;
            break;
        case '5':
            DecodeContract(settings, text);
            break;
        default:
            DecodeWorkEntry(text, length);
            break;
        }
        // Every record also goes through the project decoder whatever its first byte, in English
        // for odd k and German for even k.
        DecodeProject(text, k % 2 ? "English" : "German");
    }
    // The built header must have its fixed size whatever records, malformed or not, the image
    // holds.
    if (image.BuildHeader().size() != TPDBMemClass::HeaderSize)
        __builtin_trap();
    // Indices run from 0 to one past the count, so entries at and beyond both edges are built.
    for (int k = 0; k <= image.GetRecordCount() + 1; ++k)
        (void)image.BuildRecordEntry(k);
    return 0;
}
