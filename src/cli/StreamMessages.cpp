/*
 * Writes every message to the error stream with control characters made visible; Confirm always
 * answers Cancel.
 */
#include "StreamMessages.h"

#include "platform/VisibleText.h"

void TStreamMessages::ShowError(const std::string& text) {
    // ErrorCount rises only here, so a caller can tell whether a load reported anything.
    ++errors_;
    err_ << platform::VisibleText(text) << '\n';
}

void TStreamMessages::ShowInfo(const std::string& text) {
    err_ << platform::VisibleText(text) << '\n';
}

void TStreamMessages::ShowWarning(const std::string& text) {
    err_ << platform::VisibleText(text) << '\n';
}

platform::TConfirmAnswer TStreamMessages::Confirm(const std::string& text) {
    err_ << platform::VisibleText(text) << '\n';
    return platform::TConfirmAnswer::Cancel;
}
