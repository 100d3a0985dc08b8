// Benchmark of the conversion run: a main database of 65,535 records (two contracts, the rest work
// entries of 84 to 150 bytes with notes of up to 60 characters) and a project database of 200
// projects, converted with every flag set and a date range that holds every entry.
// Usage: bench_export make FOLDER   writes KovarinDB.pdb and KovarinPrDB.pdb there
//        bench_export run FOLDER    converts them into FOLDER/export.csv and measures (run it in
//                                   its own process so the peak memory is its own)
//        bench_export load FOLDER   loads them as the window does (images, the three lists,
//                                   statistics) and measures
#include "export/ConversionRun.h"
#include "export/OptionsClass.h"
#include "pdb/PDBClass.h"
#include "pdb/PDBMemClass.h"
#include "platform/Messages.h"
#include "records/ContractRecordClass.h"
#include "records/ProjectRecordClass.h"
#include "records/WorkRecordClass.h"
#include "sources/IniClass.h"
#include "sources/SourceClass.h"

#include "PdbBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

// ru_maxrss is the peak resident size, in kilobytes on Linux. It never falls, so a reading before
// and after shows how far the work raised it.
long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Grows the record with NUL bytes when text would run past its end. For example, "abc" put at
// offset 9 of a 10-byte record makes it 12 bytes long.
void Put(std::string& record, std::size_t offset, const std::string& text) {
    if (record.size() < offset + text.size())
        record.resize(offset + text.size(), '\0');
    record.replace(offset, text.size(), text);
}

// Valid only for 0 to 99; 7 gives "07".
std::string TwoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
}

// For the date, i = 30 gives day 3 and month 2 of the first year. Every seventh note starts with
// '-'. The note is cut or padded with 'n' to i % 61 characters: i = 5 turns "Note 5 " into "Note
// ". The length is 83 + i%61 + 1 + i%7, from 84 to 150 bytes.
std::string Entry(int i) {
    std::string r(83, '\0');
    r[0] = '0';
    const int day = 1 + i % 28, month = 1 + i / 28 % 12, year = 2000 + i / 336 % 10;
    Put(r, 1, TwoDigits(day) + "." + TwoDigits(month) + "." + std::to_string(year));
    Put(r, 12, "08:00");
    Put(r, 18, "16:30");
    r[24] = static_cast<char>('0' + i % 4);
    Put(r, 26, TwoDigits(i % 12));
    Put(r, 29, "06");
    Put(r, 32, "Project " + std::to_string(i % 200));
    std::string note = (i % 7 == 0 ? "-" : "") + std::string("Note ") + std::to_string(i) + " ";
    note.resize(static_cast<std::size_t>(i % 61), 'n');
    r += note;
    r += '\0';
    r.resize(r.size() + static_cast<std::size_t>(i % 7), '\0'); // up to 150 bytes
    return r;
}

// Kind '4' gives 58 bytes and any other kind 42, all zero except the fields set here.
std::string Contract(char kind) {
    std::string r(kind == '4' ? 58 : 42, '\0');
    r[0] = kind;
    if (kind == '4') {
        Put(r, 1, "00:30");
        Put(r, 28, "40:00");
        Put(r, 34, "30");
        r[41] = 0x3e;
        r[49] = 1;
        r[50] = 1;
        // Stores 2000 low byte first: 208, then 7.
        r[51] = static_cast<char>(2000 % 256);
        r[52] = static_cast<char>(2000 / 256);
    } else {
        r[39] = 15;
    }
    return r;
}

// A 210-byte project record whose description holds a line break.
std::string Project(int i) {
    std::string r(210, '\0');
    Put(r, 0, "P" + std::to_string(i));
    Put(r, 17, "Project number " + std::to_string(i));
    Put(r, 48, "Description, line one\nline two");
    r[129] = '1';
    Put(r, 131, "10,50");
    Put(r, 183, std::to_string(i % 12));
    Put(r, 186, "EUR");
    Put(r, 191, "4");
    Put(r, 202, "100");
    return r;
}

// The two contracts take indices 0 and 1, so the entries start at 2 and the main database holds
// 65,535 records in all.
void Make(const std::string& folder) {
    std::filesystem::create_directories(folder);
    testsupport::PdbBuilder main;
    main.records.reserve(65535);
    main.Add(Contract('4')).Add(Contract('5'));
    for (int i = 2; i < 65535; ++i)
        main.Add(Entry(i));
    main.WriteTo(folder + "/KovarinDB.pdb");
    testsupport::PdbBuilder projects;
    projects.name = "KovarinPrDB";
    for (int i = 0; i < 200; ++i)
        projects.Add(Project(i));
    projects.WriteTo(folder + "/KovarinPrDB.pdb");
}

// The window's RefreshSource on the benchmark database, best of five.
int Load(const std::string& folder) {
    platform::TRecordedMessages messages;
    TPDBClass mainDatabase, projectDatabase;
    TPDBMemClass mainImage, projectImage;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
    TProjectRecordClass projectRecord("German");
    // Every object the source is built from lives on this function's stack through all five
    // rounds.
    TSourceClass source({mainDatabase, mainImage, projectDatabase, projectImage, workRecord,
                         contractRecord, projectRecord, messages},
                        TSourceClass::FixedName(folder + "/KovarinDB.pdb"), "German");
    // Starts far above any real time, so the first round always sets it. Later rounds reload the
    // same file into memory that is already grown.
    double best = 1e9;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        source.RefreshSource();
        best = std::min(best,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                            .count());
    }
    for (const auto& entry : messages.Log())
        std::printf("message: %s\n", entry.text.c_str());
    // The counts are those of the last round.
    std::printf("%zu entry lines, %zu contract lines, %zu project lines, %s records\n",
                source.DisplayList().size(), source.ContractList().size(),
                source.ProjectList().size(), source.Statistics().Records.c_str());
    std::printf("load (RefreshSource), best of 5: %.6f s\n", best);
    std::printf("peak memory: %ld KB\n", PeakKilobytes());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_export make|run|load FOLDER\n");
        return 2;
    }
    // Any mode other than make or load runs the conversion.
    const std::string mode = argv[1], folder = argv[2];
    if (mode == "make") {
        Make(folder);
        return 0;
    }
    if (mode == "load")
        return Load(folder);
    const std::string settingsFile = folder + "/bench.ini";
    // With no settings file, the options start empty, which sets every flag.
    std::filesystem::remove(settingsFile);
    // Read before any conversion object exists, so the end figure shows how much the run raised
    // the peak.
    const long before = PeakKilobytes();

    const auto start = std::chrono::steady_clock::now();
    platform::TRecordedMessages messages;
    TOptionsClass options{TIniClass(settingsFile)}; // no flag stored: every flag set
    TPDBClass mainDatabase, projectDatabase;
    TWorkRecordClass workRecord;
    TContractRecordClass contractRecord;
    TConversionInputs inputs;
    inputs.source = folder + "/KovarinDB.pdb";
    inputs.destination = folder + "/export.csv";
    inputs.groups = TExportGroups::FromOptions(options);
    // Covers every year Entry generates.
    inputs.range = {TRangeDay{1990, 1, 1}, TRangeDay{2100, 12, 31}};
    inputs.language = "German";
    TConversionHost host(messages);
    const bool ok = RunConversion(
        inputs, {options, mainDatabase, projectDatabase, workRecord, contractRecord}, host);
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    const long after = PeakKilobytes();

    for (const auto& entry : messages.Log())
        std::printf("message: %s\n", entry.text.c_str());
    std::printf("%s, %ju bytes written\n", ok ? "converted" : "failed",
                static_cast<std::uintmax_t>(std::filesystem::file_size(folder + "/export.csv")));
    std::printf("conversion run: %.3f s\n", elapsed.count());
    std::printf("peak memory: %ld KB at start, %ld KB at the end\n", before, after);
    // Exit 1 when the conversion failed, 0 otherwise.
    return ok ? 0 : 1;
}
