// Runs the command line in-process, as the command-line tests all do.
#pragma once

#include "Cli.h"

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

} // namespace clitest
