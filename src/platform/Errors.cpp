/*
 * Builds each error's message from its parts. The file name, and for EInOutError the system's
 * text, are also kept apart for callers that need them alone.
 */
#include "platform/Errors.h"

namespace platform {

EInOutError::EInOutError(std::string systemText, std::string fileName)
    : EKovarinError("File " + fileName + ": " + systemText), systemText_(std::move(systemText)),
      fileName_(std::move(fileName)) {}

ESettingsWriteError::ESettingsWriteError(std::string fileName)
    : EKovarinError("Unable to write to " + fileName), fileName_(std::move(fileName)) {}

ESettingsTooLarge::ESettingsTooLarge(std::string fileName, std::int64_t size, const char* unit)
    : EKovarinError("The settings file " + fileName + " is too large to be a settings file (" +
                    std::to_string(size) + " " + unit + ")."),
      fileName_(std::move(fileName)) {}

ESettingsUnreadable::ESettingsUnreadable(std::string fileName, const std::string& reason)
    : EKovarinError("The settings file " + fileName + " cannot be read: " + reason + "."),
      fileName_(std::move(fileName)) {}

} // namespace platform
