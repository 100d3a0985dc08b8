/*
 * Records every call, answered or not, then answers it from the front of the queue; a cancel or an
 * empty queue gives nothing.
 */
#include "FileDialogScript.h"

namespace forms {

std::optional<std::string> TFileDialogScript::Answer(const TOpenDialog& dialog) {
    calls_.push_back(dialog);
    if (answers_.empty())
        return std::nullopt;
    std::optional<std::string> answer = answers_.front();
    answers_.pop_front();
    return answer;
}

} // namespace forms
