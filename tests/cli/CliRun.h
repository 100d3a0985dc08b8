// What the command-line tests share: the command line run in-process, and a work entry's bytes.
#pragma once

#include "Cli.h"
#include "RecordBytes.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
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

// What read_export.py prints of the files (the arguments say how to read them), one line each.
inline std::vector<std::string> Read(const std::vector<std::string>& args) {
    std::string command = std::string(KOVARIN_PYTHON) + " " + KOVARIN_READ_EXPORT;
    for (const auto& arg : args)
        command += " '" + arg + "'";
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    std::vector<std::string> lines;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

inline void ExpectContains(const std::vector<std::string>& lines,
                           const std::vector<std::string>& expected, const std::string& what) {
    for (const auto& line : expected)
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << what << ": no line \"" << line << "\" in\n"
            << testing::PrintToString(lines);
}

} // namespace clitest
