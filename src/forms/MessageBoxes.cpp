#include "MessageBoxes.h"

#include "Application.h"
#include "Text.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace forms {

namespace {
// Room a window manager's title bar takes beside the title: its buttons and margins.
constexpr int TitleBarRoom = 120;
} // namespace

// A box sized to a short text alone is narrower than its title bar needs, and a window manager
// cuts the title. A row as wide as the title and the title bar's buttons keeps the box that wide;
// the box still grows for a longer text.
static void MakeRoomForTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const int width = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle()) + TitleBarRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

static QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& text,
                                           QMessageBox::StandardButtons buttons) {
    const QString title = Application ? ToQString(Application->Title()) : QString();
    QMessageBox box(icon, title, ToQString(text), buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    if (buttons & QMessageBox::Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    MakeRoomForTitle(box);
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
    ShowBox(QMessageBox::Information, text, QMessageBox::Ok);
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
