#include "platform/IniFile.h"

#include "platform/Errors.h"
#include "platform/FileSystem.h"
#include "platform/ReplacementFile.h"

#include <algorithm>
#include <utility>

// The Debian build of this header only compiles in this configuration; keep it in this one file.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

namespace platform {

struct TIniFile::Data {
    CSimpleIniA ini{false, false, false};
    // Why the file that is there could not be read (empty when it was read, or is missing):
    // writing it back would drop every key it holds.
    std::string unreadable;
};

namespace {

// Why a settings file that is there cannot be opened for reading.
std::string WhyNotOpened(const std::string& fileName) {
    switch (KindOf(fileName)) {
    case TFileKind::Folder:
        return "it is a folder";
    case TFileKind::Regular:
    case TFileKind::Missing: // a loop of links
        break;
    default:
        return "it is not a regular file";
    }
    try {
        const TInputFile file(fileName);
    } catch (const EInOutError& error) {
        return error.SystemText();
    }
    return "it could not be opened";
}

// Reads the file through the platform's file access, which refuses anything but a regular file
// without waiting on it (a plain open of a named pipe would stall until a writer comes).
// Returns why the file could not be read; empty when it was, and for a missing file (also behind
// a link that leads nowhere yet), which reads as empty.
std::string LoadInto(CSimpleIniA& ini, const std::string& fileName) {
    TInputFile file(fileName, std::nothrow);
    if (!file.IsOpen())
        return NameTaken(FollowLinks(fileName)) ? WhyNotOpened(fileName) : std::string();
    // The size of the file opened, not of whatever the name leads to by the time it is read.
    const std::int64_t size = file.Size();
    if (size > TIniFile::MaxSize)
        throw ESettingsTooLarge(fileName, size);
    std::string contents;
    try {
        contents.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
        contents.resize(file.ReadAt(0, contents.data(), contents.size()));
    } catch (const EInOutError& error) {
        return error.SystemText();
    }
    // Lines end in LF, CR LF or, in old files, a lone CR.
    if (const auto lines = std::max(std::count(contents.begin(), contents.end(), '\n'),
                                    std::count(contents.begin(), contents.end(), '\r'));
        lines > TIniFile::MaxLines)
        throw ESettingsTooLarge(fileName, lines, "lines");
    return ini.LoadData(contents) >= 0 ? std::string() : "it is no settings file";
}

} // namespace

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)), data_(new Data) {
    data_->ini.SetSpaces(false);
    // Values with blanks at either end are written in quotes so they read back unchanged.
    data_->ini.SetQuotes(true);
    // A line break inside a value (a file name may hold one) must not start a line of its own.
    data_->ini.SetMultiLine(true);
    data_->unreadable = LoadInto(data_->ini, fileName_);
}

TIniFile::~TIniFile() = default;

const std::string& TIniFile::UnreadableReason() const {
    return data_->unreadable;
}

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

void TIniFile::DeleteKey(const std::string& section, const std::string& key) {
    data_->ini.Delete(section.c_str(), key.c_str(), false);
}

namespace {

bool ReplaceSettingsFile(const std::string& fileName, std::string_view contents) {
    try {
        // A settings file names the user's files and folders.
        TReplacementFile file(fileName, TNewFileAccess::OwnerOnly);
        file.Write(contents);
        file.Commit();
        return true;
    } catch (const EInOutError&) {
        return false;
    }
}

TSettingsWriter& SettingsWriter() {
    static TSettingsWriter writer = ReplaceSettingsFile;
    return writer;
}

} // namespace

TSettingsWriterOverride::TSettingsWriterOverride(TSettingsWriter writer)
    : previous_(std::exchange(SettingsWriter(), std::move(writer))) {}

TSettingsWriterOverride::~TSettingsWriterOverride() { SettingsWriter() = std::move(previous_); }

void TIniFile::UpdateFile() {
    if (!data_->unreadable.empty())
        throw ESettingsWriteError(fileName_);
    // An existing file that we may not write stays as it is, even where its folder would allow a
    // replacement.
    try {
        CheckReplaceable(fileName_);
    } catch (const EInOutError&) {
        throw ESettingsWriteError(fileName_);
    }

    std::string contents;
    if (data_->ini.Save(contents) < 0 || !SettingsWriter()(fileName_, contents))
        throw ESettingsWriteError(fileName_);
}

} // namespace platform
