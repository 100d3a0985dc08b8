// The system's side of a replacement file (platform/ReplacementFile.h): the temporary file that
// holds the new version and the way it takes the file's place. Not for code outside src/platform.
#pragma once

#include "platform/ReplacementFile.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform::native {

class TNewVersion {
public:
    // Checks the file as CheckReplaceable does and creates the temporary file; raises EInOutError.
    TNewVersion(const std::string& name, TNewFileAccess access);
    // Without a Commit the temporary file goes and the file stays as it was.
    ~TNewVersion();
    TNewVersion(const TNewVersion&) = delete;
    TNewVersion& operator=(const TNewVersion&) = delete;

    const std::string& WriterName() const;

    // Each raises EInOutError naming the file, and discards the new version, when it fails.
    void Write(std::string_view bytes);
    // Once, before Commit.
    void Prepare();
    // Once, after Prepare.
    void Commit();

private:
    struct TState;
    std::unique_ptr<TState> state_;
};

} // namespace platform::native
