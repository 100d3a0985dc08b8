// Access to an INI file: load once, read and change keys, write back in one piece.
// Section and key names match without regard to case; every other line of the file is kept.
#pragma once

#include <memory>
#include <string>

namespace platform {

class TIniFile {
public:
    // Loads the file when it exists; a missing or unreadable file (or anything that is not a
    // regular file) reads as empty, without waiting.
    explicit TIniFile(std::string fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    const std::string& FileName() const { return fileName_; }

    // The key's text, or the default when the key, its section or the file is missing.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    bool HasKey(const std::string& section, const std::string& key) const;

    // Changes the key in memory, adding the section and key when needed; nothing reaches the file
    // before UpdateFile.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);

    // Writes the whole file through a temporary file, so a failure leaves the old file untouched;
    // raises ESettingsWriteError naming the file. A file that was there but could not be read is
    // never replaced: the keys it holds would be lost.
    void UpdateFile();

private:
    struct Data;
    std::string fileName_;
    std::unique_ptr<Data> data_;
};

} // namespace platform
