// kovarintocsv-cli: the command-line front end.
#include "Cli.h"

#include <csignal>
#include <malloc.h>
#include <iostream>

int main(int argc, char** argv) {
    // Past a file-size limit the failing write reports the error instead of the signal ending
    // the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // The reader's blocks and the record list come and go with every walk; from the heap they
    // are used again, where fresh mappings would fault in every page anew.
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
    std::ios::sync_with_stdio(false);
    return cli::Run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
