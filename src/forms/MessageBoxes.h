// The program's message boxes: error, warning and information boxes with one OK button and the
// Yes/No/Cancel confirmation. Tests switch them to a recorder that shows nothing.
#pragma once

#include "platform/Messages.h"

namespace forms {

class TMessageBoxes : public platform::IMessages {
public:
    void ShowError(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    // Closing the box without choosing counts as Cancel.
    platform::TConfirmAnswer Confirm(const std::string& text) override;

    // With a recorder every message goes there (and confirmations take its scripted answers)
    // instead of a box; nullptr shows boxes again.
    void SetRecorder(platform::TRecordedMessages* recorder) { recorder_ = recorder; }
    platform::TRecordedMessages* Recorder() const { return recorder_; }

private:
    platform::TRecordedMessages* recorder_ = nullptr;
};

} // namespace forms
