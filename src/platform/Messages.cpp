/*
 * Records each message in one log of kind and text, in the order shown, instead of showing it.
 * Confirm also takes its answers from a queue of prepared ones. The getters pick the texts of one
 * kind back out of the log.
 */
#include "platform/Messages.h"

namespace platform {

void TRecordedMessages::ShowError(const std::string& text) { log_.push_back({Kind::Error, text}); }

void TRecordedMessages::ShowInfo(const std::string& text) { log_.push_back({Kind::Info, text}); }

void TRecordedMessages::ShowWarning(const std::string& text) {
    log_.push_back({Kind::Warning, text});
}

TConfirmAnswer TRecordedMessages::Confirm(const std::string& text) {
    log_.push_back({Kind::Confirm, text});
    // Once the prepared answers run out, every further confirmation is answered Cancel; it is
    // still logged.
    if (answers_.empty())
        return TConfirmAnswer::Cancel;
    TConfirmAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

static std::vector<std::string> TextsOf(const std::vector<TRecordedMessages::Entry>& log,
                                        TRecordedMessages::Kind kind) {
    std::vector<std::string> texts;
    // A single pass, so the texts keep the order in which they were shown.
    for (const auto& entry : log)
        if (entry.kind == kind)
            texts.push_back(entry.text);
    return texts;
}

std::vector<std::string> TRecordedMessages::Errors() const { return TextsOf(log_, Kind::Error); }

std::vector<std::string> TRecordedMessages::Infos() const { return TextsOf(log_, Kind::Info); }

std::vector<std::string> TRecordedMessages::Warnings() const {
    return TextsOf(log_, Kind::Warning);
}

} // namespace platform
