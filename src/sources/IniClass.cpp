#include "sources/IniClass.h"

#include "platform/Convert.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"
#include "platform/Windows1252.h"

#include <algorithm>
#include <map>
#include <utility>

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
      fileName_(platform::JoinPath(directory_, SettingsFileName)),
      session_(std::make_shared<TSession>()) {}

TIniClass::TIniClass(std::string fileName)
    : directory_(FolderOf(fileName)), fileName_(std::move(fileName)),
      session_(std::make_shared<TSession>()) {}

struct TIniClass::TParsed {
    TParsed(const platform::TFileStamp& stamp, const std::string& fileName)
        : stamp(stamp), file(fileName) {}
    platform::TFileStamp stamp;
    platform::TIniFile file;
};

struct TIniClass::TSession {
    // Set by KeepUnwrittenValues.
    TReport report;
    // Values written in the session that the file has not taken, by section and key; nothing for
    // a key removed.
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> unwritten;
    bool writeFailureReported = false;
    bool leftAlone = false; // too large or unreadable: neither read nor written again
    // The file as last parsed, for every copy: the options and the date range read the same
    // parse, which for a large file is most of a conversion's start.
    std::shared_ptr<const TParsed> parsed;

    // A settings file too large, or one that cannot be read, is left alone for the rest of the
    // session; false when the session does not keep values, and the error must travel on.
    bool LeaveAlone(const platform::EKovarinError& error) {
        if (!report)
            return false;
        if (!leftAlone) {
            leftAlone = true;
            report(error);
        }
        return true;
    }
};

void TIniClass::KeepUnwrittenValues(TReport report) const { session_->report = std::move(report); }

const platform::TIniFile* TIniClass::Parsed() const {
    if (session_->leftAlone)
        return nullptr;
    // Stamped before reading: a change while the file is read shows at the next read.
    const platform::TFileStamp stamp = platform::FileStamp(fileName_);
    if (!session_->parsed || session_->parsed->stamp != stamp) {
        try {
            session_->parsed = std::make_shared<const TParsed>(stamp, fileName_);
        } catch (const platform::ESettingsTooLarge& error) {
            session_->parsed.reset();
            if (!session_->LeaveAlone(error))
                throw;
            return nullptr;
        }
        // A file whose keys are unknown is never taken for one without keys, which would set
        // every flag and no date range.
        if (const std::string& reason = session_->parsed->file.UnreadableReason();
            !reason.empty()) {
            const platform::ESettingsUnreadable error(fileName_, reason);
            session_->parsed.reset();
            if (!session_->LeaveAlone(error))
                throw error;
            return nullptr;
        }
    }
    return &session_->parsed->file;
}

std::optional<std::string> TIniClass::Stored(const char* section, const char* key) const {
    const auto unwritten = session_->unwritten.find({section, key});
    if (unwritten != session_->unwritten.end())
        return unwritten->second;
    const platform::TIniFile* file = Parsed();
    if (!file || !file->HasKey(section, key))
        return std::nullopt;
    return file->ReadString(section, key, "");
}

std::string TIniClass::ReadText(const char* section, const char* key,
                                const char* defaultValue) const {
    return Stored(section, key).value_or(defaultValue);
}

void TIniClass::WriteText(const char* section, const char* key, const std::string& value) const {
    WriteKeys(section, {{key, value}});
}

void TIniClass::WriteKeys(const char* section, const std::vector<TKeyValue>& values) const {
    TSession& session = *session_;
    const auto keep = [&] {
        for (const auto& [key, value] : values)
            session.unwritten[{section, key}] = value;
    };
    if (session.leftAlone)
        return keep();
    // Values the file already holds need no write: a start that only restores what is stored
    // leaves a file it cannot write alone, and says nothing about it.
    if (session.unwritten.empty() &&
        std::all_of(values.begin(), values.end(), [&](const TKeyValue& value) {
            const platform::TIniFile* file = Parsed();
            return file && file->HasKey(section, value.key) &&
                   file->ReadString(section, value.key, "") == value.value;
        }))
        return;
    session_->parsed.reset();
    try {
        platform::TIniFile ini(fileName_);
        if (const std::string& reason = ini.UnreadableReason(); !reason.empty())
            throw platform::ESettingsUnreadable(fileName_, reason);
        // What earlier writes could not store goes along: a failure that has passed heals.
        const auto change = [&ini](const std::string& section, const std::string& key,
                                   const std::optional<std::string>& value) {
            if (value)
                ini.WriteString(section, key, *value);
            else
                ini.DeleteKey(section, key);
        };
        for (const auto& [where, value] : session.unwritten)
            change(where.first, where.second, value);
        for (const auto& [key, value] : values)
            change(section, key, value);
        ini.UpdateFile();
        session.unwritten.clear();
    } catch (const platform::ESettingsTooLarge& error) {
        if (!session.LeaveAlone(error))
            throw;
        keep();
    } catch (const platform::ESettingsUnreadable& error) {
        if (!session.LeaveAlone(error))
            throw;
        keep();
    } catch (const platform::ESettingsWriteError& error) {
        if (!session.report)
            throw;
        keep();
        if (!session.writeFailureReported) {
            session.writeFailureReported = true;
            session.report(error);
        }
    }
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

bool TIniClass::HasActivePage() const { return Stored(kControl, "ActivePage").has_value(); }

bool TIniClass::HasActiveFieldPage() const {
    return Stored(kControl, "ActiveFieldPage").has_value();
}

std::string TIniClass::ReadInterface() const { return ReadText(kControl, "Interface", ""); }

platform::TDate TIniClass::ReadDate(const char* yearKey, const char* monthKey,
                                    const char* dayKey) const {
    const int year = platform::StrToInt(ReadText(kExportOptions, yearKey, "1990"));
    const int month = platform::StrToInt(ReadText(kExportOptions, monthKey, "1"));
    const int day = platform::StrToInt(ReadText(kExportOptions, dayKey, "1"));
    return platform::EncodeDate(year, month, day);
}

void TIniClass::WriteDate(const platform::TDate& date, const char* yearKey, const char* monthKey,
                          const char* dayKey) const {
    WriteKeys(kExportOptions, {{yearKey, std::to_string(date.Year())},
                               {monthKey, std::to_string(date.Month())},
                               {dayKey, std::to_string(date.Day())}});
}

bool TIniClass::HasAnyKey(const char* yearKey, const char* monthKey, const char* dayKey) const {
    return Stored(kExportOptions, yearKey) || Stored(kExportOptions, monthKey) ||
           Stored(kExportOptions, dayKey);
}

platform::TDate TIniClass::ReadStartDate() const { return ReadDate("SYear", "SMonth", "SDay"); }

void TIniClass::WriteStartDate(const platform::TDate& date) const {
    WriteDate(date, "SYear", "SMonth", "SDay");
}

platform::TDate TIniClass::ReadEndDate() const { return ReadDate("EYear", "EMonth", "EDay"); }

void TIniClass::WriteEndDate(const platform::TDate& date) const {
    WriteDate(date, "EYear", "EMonth", "EDay");
}

void TIniClass::RemoveStartDate() const {
    WriteKeys(kExportOptions, {{"SYear", std::nullopt}, {"SMonth", std::nullopt},
                               {"SDay", std::nullopt}});
}

void TIniClass::RemoveEndDate() const {
    WriteKeys(kExportOptions, {{"EYear", std::nullopt}, {"EMonth", std::nullopt},
                               {"EDay", std::nullopt}});
}

bool TIniClass::HasStartDate() const { return HasAnyKey("SYear", "SMonth", "SDay"); }

bool TIniClass::HasEndDate() const { return HasAnyKey("EYear", "EMonth", "EDay"); }

bool TIniClass::ReadExportOption(const std::string& key) const {
    return ReadText(kExportOptions, key.c_str(), "1") == "1";
}

void TIniClass::WriteExportOption(const std::string& key, bool value) const {
    WriteText(kExportOptions, key.c_str(), value ? "1" : "0");
}
