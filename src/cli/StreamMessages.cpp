#include "StreamMessages.h"

void TStreamMessages::ShowError(const std::string& text) {
    ++errors_;
    err_ << text << '\n';
}

void TStreamMessages::ShowInfo(const std::string& text) { err_ << text << '\n'; }

void TStreamMessages::ShowWarning(const std::string& text) { err_ << "Warning: " << text << '\n'; }

platform::TConfirmAnswer TStreamMessages::Confirm(const std::string& text) {
    err_ << text << '\n';
    return platform::TConfirmAnswer::Cancel;
}
