// libFuzzer entry point for the whole program below the window: fuzzed bytes become a main
// database, its project database and a settings file, and go through the command line's convert
// (every export flag, both contract layouts, both Languages, the date bounds, the real file
// writer; the classic format, RFC 4180 CSV and the workbook), info and list, and through the record
// lists with their line-to-record helpers. Finds crashes, hangs, errors that escape and memory out
// of proportion to the input.
//
// Input: 12 control bytes (the export flags, the Language, the format, the date bounds and the
// command), then the main database and the project database, each led by its
// length in two bytes (big-endian), and whatever is left as raw settings text.
#include "Cli.h"
#include "CliSession.h"

#include "export/OptionsClass.h"
#include "platform/Errors.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// One scratch folder per fuzzing process, removed when the process ends.
struct TScratchFolder {
    std::string path = "/tmp/kovarin-program-fuzz-" + std::to_string(::getpid());
    TScratchFolder() { std::filesystem::create_directories(path); }
    ~TScratchFolder() { std::filesystem::remove_all(path); }
    std::string File(const char* name) const { return path + "/" + name; }
};

const TScratchFolder& Scratch() {
    static const TScratchFolder folder;
    return folder;
}

void WriteFile(const std::string& name, std::string_view bytes) {
    FILE* file = std::fopen(name.c_str(), "wb");
    if (!file)
        __builtin_trap();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
        __builtin_trap();
    std::fclose(file);
}

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size)
        : rest_(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t Byte() {
        if (rest_.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }
    std::string_view Part() {
        const std::size_t length = std::size_t{Byte()} << 8 | Byte();
        const std::string_view part = rest_.substr(0, length);
        rest_.remove_prefix(part.size());
        return part;
    }
    std::string_view Rest() const { return rest_; }

private:
    std::string_view rest_;
};

// A date option from two bytes, sometimes none and sometimes no real day.
std::vector<std::string> DateOption(const char* option, std::uint8_t a, std::uint8_t b) {
    if (a & 0x80)
        return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1990 + (a & 0x3F), 1 + b % 13, 1 + b / 8);
    return {option, text};
}

int Cli(std::vector<std::string> args) {
    args.insert(args.begin(), "kovarintocsv-cli");
    std::ostringstream out, err;
    return cli::Run(args, out, err);
}

// The record lists and every line's record, as the window's double clicks ask for them.
void WalkLists(const std::string& source, const std::string& language) {
    std::ostringstream err;
    TCliSession session(source, language, err);
    TSourceClass& lists = session.Source;
    try {
        lists.RefreshSource();
    } catch (const platform::EKovarinError&) {
    }
    for (int line = -1; line <= static_cast<int>(lists.DisplayList().size()); ++line)
        (void)lists.EntryRecordNumber(line);
    for (int line = -1; line <= static_cast<int>(lists.ContractList().size()); ++line) {
        (void)lists.ContractRecordNumbers(line);
        try {
            (void)lists.SelectContract(line);
        } catch (const platform::EKovarinError&) {
        }
    }
    for (int line = -1; line <= static_cast<int>(lists.ProjectList().size()); ++line) {
        (void)lists.ProjectRecordNumber(line);
        try {
            (void)lists.SelectProject(line);
        } catch (const platform::EKovarinError&) {
        }
    }
    (void)lists.DamageWarnings();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    std::uint8_t control[12];
    for (auto& byte : control)
        byte = input.Byte();
    const std::string_view main = input.Part();
    const std::string_view projects = input.Part();

    // The export flags from the first six control bytes, then the fuzzed settings text.
    std::string settings = "[ExportOptions1]\n";
    for (std::size_t flag = 0; flag < ExportFlagCount; ++flag) {
        const bool set = control[flag / 8] >> (flag % 8) & 1;
        settings += std::string(ExportFlagKey(static_cast<TExportFlag>(flag))) + "=" +
                    (set ? "1" : "0") + "\n";
    }
    settings += input.Rest();

    const TScratchFolder& scratch = Scratch();
    const std::string source = scratch.File("KovarinDB.pdb");
    WriteFile(source, main);
    WriteFile(scratch.File("KovarinPrDB.pdb"), projects);
    WriteFile(scratch.File("KovarinToCSV.ini"), settings);

    const std::string language = control[6] & 1 ? "English" : "German";
    static const char* const kFormats[] = {"csv", "rfc4180", "xlsx", "csv"};
    const char* format = kFormats[control[6] >> 1 & 3];
    std::vector<std::string> convert = {"convert",    source,
                                        "-o",         scratch.File("out.csv"),
                                        "--settings", scratch.File("KovarinToCSV.ini"),
                                        "--language", language,
                                        "--format",   format};
    for (const auto& option : {DateOption("--from", control[7], control[8]),
                               DateOption("--to", control[9], control[10])})
        convert.insert(convert.end(), option.begin(), option.end());

    switch (control[11] % 5) {
    case 0:
        Cli(convert);
        break;
    case 1:
        Cli({"info", source, "--language", language});
        break;
    case 2:
        Cli({"list", "entries", source, "--language", language});
        break;
    case 3:
        Cli({"list", "contracts", source, "--language", language});
        break;
    default:
        Cli({"list", "projects", source, "--language", language});
        WalkLists(source, language);
        break;
    }
    return 0;
}
