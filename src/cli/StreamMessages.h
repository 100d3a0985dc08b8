// The command line's messages: what the window shows in message boxes goes to an error stream,
// with control characters of file names and record texts made visible.
#pragma once

#include "platform/Messages.h"

#include <ostream>

class TStreamMessages : public platform::IMessages {
public:
    explicit TStreamMessages(std::ostream& err) : err_(err) {}

    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    // Nobody is there to answer: the question is printed and taken as Cancel.
    platform::TConfirmAnswer Confirm(const std::string& text) override;

    int ErrorCount() const { return errors_; }

private:
    std::ostream& err_;
    int errors_ = 0;
};
