#include "platform/IniFile.h"

#include "platform/Errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The Debian build of this header only compiles in this configuration; keep it in this one file.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace platform {

struct TIniFile::Data {
    CSimpleIniA ini{false, false, false};
};

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)), data_(new Data) {
    data_->ini.SetSpaces(false);
    // Values with blanks at either end are written in quotes so they read back unchanged.
    data_->ini.SetQuotes(true);
    // A line break inside a value (a file name may hold one) must not start a line of its own.
    data_->ini.SetMultiLine(true);
    data_->ini.LoadFile(fileName_.c_str());
}

TIniFile::~TIniFile() = default;

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
    const char* value = data_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return value ? std::string(value) : defaultValue;
}

bool TIniFile::HasKey(const std::string& section, const std::string& key) const {
    return data_->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
    data_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
}

void TIniFile::UpdateFile() {
    // An existing file that we may not write stays as it is, even where its folder would allow a
    // replacement.
    if (::access(fileName_.c_str(), F_OK) == 0 && ::access(fileName_.c_str(), W_OK) != 0)
        throw ESettingsWriteError(fileName_);

    std::string contents;
    if (data_->ini.Save(contents) < 0)
        throw ESettingsWriteError(fileName_);

    const std::string temporary = fileName_ + ".tmp~";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        throw ESettingsWriteError(fileName_);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < contents.size()) {
        ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
        if (put < 0)
            ok = errno == EINTR;
        else
            done += static_cast<std::size_t>(put);
    }
    ok = ::close(fd) == 0 && ok;
    struct stat old {};
    if (ok && ::stat(fileName_.c_str(), &old) == 0)
        ::chmod(temporary.c_str(), old.st_mode & 07777);
    if (!ok || std::rename(temporary.c_str(), fileName_.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw ESettingsWriteError(fileName_);
    }
}

} // namespace platform
