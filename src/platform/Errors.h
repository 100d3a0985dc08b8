// The error kinds that leave the core and reach the user's error box (or standard error).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace platform {

// Base of every error the program reports to the user with its text.
class EKovarinError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that does not read as the number it should be.
class EConvertError : public EKovarinError {
public:
    using EKovarinError::EKovarinError;
};

// Year, month and day that do not form a real calendar date.
class EDateError : public EKovarinError {
public:
    using EKovarinError::EKovarinError;
};

// A file operation the system refused; carries the system's text and the file's name.
class EInOutError : public EKovarinError {
public:
    EInOutError(std::string systemText, std::string fileName);
    const std::string& SystemText() const { return systemText_; }
    const std::string& FileName() const { return fileName_; }

private:
    std::string systemText_;
    std::string fileName_;
};

// The settings file could not be written; the file is left as it was.
class ESettingsWriteError : public EKovarinError {
public:
    explicit ESettingsWriteError(std::string fileName);
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

// A settings file larger than any settings file: it is not read (nor written).
class ESettingsTooLarge : public EKovarinError {
public:
    ESettingsTooLarge(std::string fileName, std::int64_t size, const char* unit = "bytes");
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

// A settings file that is there but cannot be read (no right to read it, a folder, a named pipe, a
// loop of links): its keys are unknown, so it is neither used nor written.
class ESettingsUnreadable : public EKovarinError {
public:
    ESettingsUnreadable(std::string fileName, const std::string& reason);
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

} // namespace platform
