#include "MessageBoxes.h"

#include "Application.h"
#include "Text.h"

#include <QMessageBox>

namespace forms {

static QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& text,
                                           QMessageBox::StandardButtons buttons) {
    const QString title = Application ? ToQString(Application->Title()) : QString();
    QMessageBox box(icon, title, ToQString(text), buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void TMessageBoxes::ShowError(const std::string& text) {
    if (recorder_)
        return recorder_->ShowError(text);
    ShowBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

void TMessageBoxes::ShowInfo(const std::string& text) {
    if (recorder_)
        return recorder_->ShowInfo(text);
    ShowBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void TMessageBoxes::ShowWarning(const std::string& text) {
    if (recorder_)
        return recorder_->ShowWarning(text);
    ShowBox(QMessageBox::Warning, text, QMessageBox::Ok);
}

platform::TConfirmAnswer TMessageBoxes::Confirm(const std::string& text) {
    if (recorder_)
        return recorder_->Confirm(text);
    switch (ShowBox(QMessageBox::Question, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
        return platform::TConfirmAnswer::Yes;
    case QMessageBox::No:
        return platform::TConfirmAnswer::No;
    default:
        return platform::TConfirmAnswer::Cancel;
    }
}

} // namespace forms
