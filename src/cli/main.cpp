// kovarintocsv-cli: the command-line front end.
#include "Cli.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past a file-size limit the failing write reports the error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    return cli::Run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
