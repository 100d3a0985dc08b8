// The program's access to its settings file "KovarinToCSV.ini": one small operation per setting.
// Reads use the file as parsed by the last read while the file is unchanged on disk; every write
// reads the file afresh, changes its keys and writes it back at once.
#pragma once

#include "platform/Dates.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class EKovarinError;
class TIniFile;
} // namespace platform

class TIniClass {
public:
    static constexpr const char* SettingsFileName = "KovarinToCSV.ini";

    // The settings file in the current folder, fixed now: later changes of the current folder do
    // not move it.
    TIniClass();
    // An explicit settings file (the command line's --settings, tests).
    explicit TIniClass(std::string fileName);

    // Tells the user of a settings file that lets the program down.
    using TReport = std::function<void(const platform::EKovarinError&)>;

    // The window's way with its settings file, for this object and every copy of it (they share
    // one session): a value the file cannot take is kept in memory, read back from there and
    // written with the next write that works; only the first failure is reported. A file too
    // large to be a settings file, or one that is there but cannot be read, is reported once and
    // never read or written again: the session runs on the defaults and what it writes. Without
    // this, a failed write raises ESettingsWriteError, a file too large ESettingsTooLarge and an
    // unreadable one ESettingsUnreadable.
    void KeepUnwrittenValues(TReport report) const;

    const std::string& GetDirectory() const { return directory_; }
    const std::string& GetFileName() const { return fileName_; }

    std::string ReadInputFile() const;
    void WriteInputFile(const std::string& name) const;
    std::string ReadOutputFile() const;
    void WriteOutputFile(const std::string& name) const;
    std::string ReadActivePage() const;
    void WriteActivePage(const std::string& caption) const;
    std::string ReadActiveFieldPage() const;
    void WriteActiveFieldPage(const std::string& caption) const;
    // True when the file holds the key, as opposed to the default of a missing one.
    bool HasActivePage() const;
    bool HasActiveFieldPage() const;
    // The window's language as the user fixed it ("English", "German"); empty when the key is
    // missing. Only the user writes it.
    std::string ReadInterface() const;

    // Raise EConvertError for a stored text that is no decimal integer and EDateError for numbers
    // that form no real date.
    platform::TDate ReadStartDate() const;
    void WriteStartDate(const platform::TDate& date) const;
    platform::TDate ReadEndDate() const;
    void WriteEndDate(const platform::TDate& date) const;
    // Remove that end's keys: the range is open there.
    void RemoveStartDate() const;
    void RemoveEndDate() const;
    // True when the file holds any key of that end of the date range.
    bool HasStartDate() const;
    bool HasEndDate() const;

    bool ReadExportOption(const std::string& key) const;
    void WriteExportOption(const std::string& key, bool value) const;

private:
    struct TKeyValue {
        const char* key;
        std::optional<std::string> value; // nothing: the key is removed
    };

    std::string ReadText(const char* section, const char* key, const char* defaultValue) const;
    // The stored value, or nothing for a missing key.
    std::optional<std::string> Stored(const char* section, const char* key) const;
    void WriteText(const char* section, const char* key, const std::string& value) const;
    void WriteKeys(const char* section, const std::vector<TKeyValue>& values) const;
    platform::TDate ReadDate(const char* yearKey, const char* monthKey, const char* dayKey) const;
    void WriteDate(const platform::TDate& date, const char* yearKey, const char* monthKey,
                   const char* dayKey) const;
    bool HasAnyKey(const char* yearKey, const char* monthKey, const char* dayKey) const;

    // The file as last parsed, while its stamp on disk is unchanged; nullptr once the file is
    // known to be too large or unreadable.
    const platform::TIniFile* Parsed() const;

    struct TParsed;
    struct TSession;
    std::string directory_;
    std::string fileName_;
    std::shared_ptr<TSession> session_;
};
