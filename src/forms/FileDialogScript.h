// Answers the file-open dialogs in tests without showing them: each Execute takes the next queued
// file name or cancel (cancel when the queue is empty) and is recorded with the dialog's settings.
#pragma once

#include "OpenDialog.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace forms {

class TFileDialogScript {
public:
    void QueueFileName(const std::string& fileName) { answers_.emplace_back(fileName); }
    void QueueCancel() { answers_.emplace_back(std::nullopt); }

    // Copies of the dialogs as they were when Execute ran, oldest first.
    const std::vector<TOpenDialog>& Calls() const { return calls_; }

    // Used by TOpenDialog::Execute: records the call and returns the chosen name, or nothing.
    std::optional<std::string> Answer(const TOpenDialog& dialog);

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<TOpenDialog> calls_;
};

} // namespace forms
