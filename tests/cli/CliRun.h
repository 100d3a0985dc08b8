// What the command-line tests share: the command line run in-process, and a work entry's bytes.
#pragma once

#include "Cli.h"
#include "RecordBytes.h"

#include <sstream>
#include <string>
#include <vector>

namespace clitest {

struct Result {
    int status;
    std::string out;
    std::string err;
};

// args without the program name.
inline Result RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "kovarintocsv-cli");
    std::ostringstream out, err;
    const int status = cli::Run(args, out, err);
    return {status, out.str(), err.str()};
}

// A work entry of the day with the note and project given, the other fields as usual.
inline std::string Entry(const std::string& date, const std::string& note = "",
                         const std::string& project = "Office") {
    testsupport::WorkEntryFields fields;
    fields.date = date;
    fields.note = note;
    fields.project = project;
    return testsupport::WorkEntryBytes(fields);
}

} // namespace clitest
