// How the core speaks to the user: error, warning and information boxes and the Yes/No/Cancel
// question.
// The window shows them as message boxes, the command line prints them, tests record them.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class TConfirmAnswer { Yes, No, Cancel };

class IMessages {
public:
    virtual ~IMessages() = default;
    virtual void ShowError(const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    // Something the user must know although the operation went on (data found damaged).
    virtual void ShowWarning(const std::string& text) = 0;
    virtual TConfirmAnswer Confirm(const std::string& text) = 0;
};

// Records every message; answers confirmations from a script (Cancel when the script is empty).
class TRecordedMessages : public IMessages {
public:
    enum class Kind { Error, Info, Warning, Confirm };
    struct Entry {
        Kind kind;
        std::string text;
        bool operator==(const Entry&) const = default;
    };

    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    TConfirmAnswer Confirm(const std::string& text) override;

    void QueueAnswer(TConfirmAnswer answer) { answers_.push_back(answer); }
    const std::vector<Entry>& Log() const { return log_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    std::vector<std::string> Warnings() const;
    void Clear() { log_.clear(); }

private:
    std::vector<Entry> log_;
    std::deque<TConfirmAnswer> answers_;
};

} // namespace platform
