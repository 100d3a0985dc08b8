// kovarintocsv-cli: the command-line front end.
#include "Cli.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "platform/VisibleText.h"

#include <optional>
#include <ostream>
#include <streambuf>

namespace {

// Standard output through the program's own output file, so that a failed write (a full disk,
// /dev/full) raises the error with the system's text instead of only setting a stream flag that
// nothing reads.
// Opened at the first write: a command that prints nothing there runs with it closed.
class TStandardOutputBuffer : public std::streambuf {
public:
    // Writes what is still buffered; raises EInOutError when that fails.
    void Close() {
        if (file_)
            file_->Close();
    }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            File().Write(std::string_view(&byte, 1));
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        File().Write(std::string_view(data, static_cast<std::size_t>(count)));
        return count;
    }

private:
    platform::TOutputFile& File() {
        if (!file_)
            file_.emplace(platform::TOutputFile::TStandardText{}, "standard output");
        return *file_;
    }

    std::optional<platform::TOutputFile> file_;
};

// What a write error on standard output that no command caught (the help, the last buffered
// lines) ends with.
template <typename Action> int ExitOnWriteError(Action action) {
    try {
        return action();
    } catch (const platform::EInOutError& error) {
        platform::StandardError() << platform::VisibleText(error.what()) << '\n';
        return cli::ExitFailure;
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::PrepareCommandLineProcess();
    TStandardOutputBuffer buffer;
    std::ostream out(&buffer);
    // A failed write reaches the command as its error: message, status 1.
    out.exceptions(std::ios::badbit);
    int status = ExitOnWriteError([&] {
        return cli::Run(platform::CommandLineArguments(argc, argv), out,
                        platform::StandardError());
    });
    const int closed = ExitOnWriteError([&] {
        buffer.Close();
        return cli::ExitSuccess;
    });
    return status == cli::ExitSuccess ? closed : status;
}
