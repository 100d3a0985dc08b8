// kovarintocsv-cli: the command-line front end.
#include "Cli.h"

#include "platform/Process.h"

int main(int argc, char** argv) {
    platform::PrepareCommandLineProcess();
    return cli::Run(platform::CommandLineArguments(argc, argv), platform::StandardOutput(),
                    platform::StandardError());
}
