// The command-line front end: "convert", "info" and "list", run in-process with replaceable
// output streams so tests can drive it.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

// Exit status: 0 success, 1 failure (the window would show an error), 2 usage error.
constexpr int ExitSuccess = 0;
constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

// args[0] is the program name.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace cli
