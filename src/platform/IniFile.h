// Access to an INI file: load once, read and change keys, write back in one piece.
// Section and key names match without regard to case; every other line of the file is kept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class TIniFile {
public:
    // Real settings files hold about a kilobyte; a file larger than this is refused unread, so a
    // huge (or sparse) file never fills the memory.
    static constexpr std::int64_t MaxSize = 16777216;
    // Nor does a file of more lines than this: reading a million keys would take seconds and a
    // hundred megabytes to no purpose.
    static constexpr std::int64_t MaxLines = 100000;

    // Loads the file when it exists; a missing or unreadable file (or anything that is not a
    // regular file) reads as empty, without waiting (UnreadableReason tells the second from the
    // first). A file larger than MaxSize, or of more lines than MaxLines, raises ESettingsTooLarge.
    explicit TIniFile(std::string fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }
    // Why a file that is there could not be read; empty when it was read or is missing.
    const std::string& UnreadableReason() const;

    // The key's text, or the default when the key, its section or the file is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    bool HasKey(const std::string& section, const std::string& key) const;

    // Changes the key in memory, adding the section and key when needed; nothing reaches the file
    // before UpdateFile.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Removes the key in memory (its section stays); nothing when it is missing.
    void DeleteKey(const std::string& section, const std::string& key);

    // Writes the whole file through the settings writer, so a failure leaves the old file
    // untouched; raises ESettingsWriteError naming the file. A file that was there but could not
    // be read is never replaced: the keys it holds would be lost.
    void UpdateFile();

private:
    struct Data;
    std::string fileName_;
    std::unique_ptr<Data> data_;
};

// Puts a settings file's new contents in its place in one piece; false when it could not. The
// real one writes a TReplacementFile.
using TSettingsWriter = std::function<bool(const std::string& fileName, std::string_view contents)>;

// Sends every settings write through another writer while the object lives. Tests make writes
// fail with it, which file permissions cannot do when the tests run as root.
class TSettingsWriterOverride {
public:
    explicit TSettingsWriterOverride(TSettingsWriter writer);
    ~TSettingsWriterOverride();
    TSettingsWriterOverride(const TSettingsWriterOverride&) = delete;
    TSettingsWriterOverride& operator=(const TSettingsWriterOverride&) = delete;

private:
    TSettingsWriter previous_;
};

} // namespace platform
