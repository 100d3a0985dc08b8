#include "sources/IniClass.h"

#include "platform/Convert.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Windows1252.h"

namespace {

constexpr const char* kFiles = "Files";
constexpr const char* kControl = "Control";
constexpr const char* kExportOptions = "ExportOptions1";

std::string FolderOf(const std::string& fileName) {
    const auto slash = fileName.find_last_of(platform::FolderSeparators());
    if (slash == std::string::npos)
        return {};
    return fileName.substr(0, slash == 0 ? 1 : slash);
}

} // namespace

TIniClass::TIniClass()
    : directory_(platform::CurrentDirectory()),
      fileName_(platform::JoinPath(directory_, SettingsFileName)) {}

TIniClass::TIniClass(std::string fileName)
    : directory_(FolderOf(fileName)), fileName_(std::move(fileName)) {}

struct TIniClass::TParsed {
    TParsed(const platform::TFileStamp& stamp, const std::string& fileName)
        : stamp(stamp), file(fileName) {}
    platform::TFileStamp stamp;
    platform::TIniFile file;
};

const platform::TIniFile& TIniClass::Parsed() const {
    // Stamped before reading: a change while the file is read shows at the next read.
    const platform::TFileStamp stamp = platform::FileStamp(fileName_);
    if (!parsed_ || parsed_->stamp != stamp)
        parsed_ = std::make_shared<const TParsed>(stamp, fileName_);
    return parsed_->file;
}

std::string TIniClass::ReadText(const char* section, const char* key,
                                const char* defaultValue) const {
    return Parsed().ReadString(section, key, defaultValue);
}

void TIniClass::WriteText(const char* section, const char* key, const std::string& value) const {
    parsed_.reset();
    platform::TIniFile ini(fileName_);
    ini.WriteString(section, key, value);
    ini.UpdateFile();
}

std::string TIniClass::ReadInputFile() const { return ReadText(kFiles, "InPut", ""); }

void TIniClass::WriteInputFile(const std::string& name) const { WriteText(kFiles, "InPut", name); }

std::string TIniClass::ReadOutputFile() const { return ReadText(kFiles, "OutPut", ""); }

void TIniClass::WriteOutputFile(const std::string& name) const {
    WriteText(kFiles, "OutPut", name);
}

// A settings file written on Windows holds its texts in Windows-1252; this program writes UTF-8.
// A page name is a caption and is read in either. File names stay the bytes they were stored as.
std::string TIniClass::ReadActivePage() const {
    return platform::Utf8OrWindows1252ToUtf8(ReadText(kControl, "ActivePage", "Main"));
}

void TIniClass::WriteActivePage(const std::string& caption) const {
    WriteText(kControl, "ActivePage", caption);
}

std::string TIniClass::ReadActiveFieldPage() const {
    return platform::Utf8OrWindows1252ToUtf8(ReadText(kControl, "ActiveFieldPage", "Contracts 1"));
}

void TIniClass::WriteActiveFieldPage(const std::string& caption) const {
    WriteText(kControl, "ActiveFieldPage", caption);
}

bool TIniClass::HasActivePage() const { return Parsed().HasKey(kControl, "ActivePage"); }

bool TIniClass::HasActiveFieldPage() const { return Parsed().HasKey(kControl, "ActiveFieldPage"); }

std::string TIniClass::ReadInterface() const { return ReadText(kControl, "Interface", ""); }

platform::TDate TIniClass::ReadDate(const char* yearKey, const char* monthKey,
                                    const char* dayKey) const {
    const platform::TIniFile& ini = Parsed();
    const int year = platform::StrToInt(ini.ReadString(kExportOptions, yearKey, "1990"));
    const int month = platform::StrToInt(ini.ReadString(kExportOptions, monthKey, "1"));
    const int day = platform::StrToInt(ini.ReadString(kExportOptions, dayKey, "1"));
    return platform::EncodeDate(year, month, day);
}

void TIniClass::WriteDate(const platform::TDate& date, const char* yearKey, const char* monthKey,
                          const char* dayKey) const {
    parsed_.reset();
    platform::TIniFile ini(fileName_);
    ini.WriteString(kExportOptions, yearKey, std::to_string(date.Year()));
    ini.WriteString(kExportOptions, monthKey, std::to_string(date.Month()));
    ini.WriteString(kExportOptions, dayKey, std::to_string(date.Day()));
    ini.UpdateFile();
}

bool TIniClass::HasAnyKey(const char* yearKey, const char* monthKey, const char* dayKey) const {
    const platform::TIniFile& ini = Parsed();
    return ini.HasKey(kExportOptions, yearKey) || ini.HasKey(kExportOptions, monthKey) ||
           ini.HasKey(kExportOptions, dayKey);
}

platform::TDate TIniClass::ReadStartDate() const { return ReadDate("SYear", "SMonth", "SDay"); }

void TIniClass::WriteStartDate(const platform::TDate& date) const {
    WriteDate(date, "SYear", "SMonth", "SDay");
}

platform::TDate TIniClass::ReadEndDate() const { return ReadDate("EYear", "EMonth", "EDay"); }

void TIniClass::WriteEndDate(const platform::TDate& date) const {
    WriteDate(date, "EYear", "EMonth", "EDay");
}

bool TIniClass::HasStartDate() const { return HasAnyKey("SYear", "SMonth", "SDay"); }

bool TIniClass::HasEndDate() const { return HasAnyKey("EYear", "EMonth", "EDay"); }

bool TIniClass::ReadExportOption(const std::string& key) const {
    return Parsed().ReadString(kExportOptions, key, "1") == "1";
}

void TIniClass::WriteExportOption(const std::string& key, bool value) const {
    WriteText(kExportOptions, key.c_str(), value ? "1" : "0");
}
