#include "ComboBox.h"

#include "Control.h"
#include "Text.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace forms {

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // No completion while typing and no item added on Enter: the list holds only what code put in.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    // Qt picks the item whose text equals the typed text when the editing ends (Enter, leaving
    // the box). Typed text is no pick: only the list, the arrow keys and the wheel pick an item.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    setMaxVisibleItems(8);
    // Files dragged over the box are the form's to take, not text for the box.
    lineEdit()->setAcceptDrops(false);
    connect(this, &QComboBox::activated, this, [this] { RunEventHandler(OnChange); });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        DeselectKeepingText();
        RunEventHandler(OnChange);
    });
    ShowOnVisibleParent(this);
}

std::vector<std::string> TComboBox::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < count(); ++i)
        items.push_back(ToStdString(itemText(i)));
    return items;
}

void TComboBox::AddItem(const std::string& item) {
    const int index = currentIndex();
    const QString text = currentText();
    const QSignalBlocker block(this);
    addItem(ToQString(item));
    // Qt selects the first item added to an empty list; a combo box of the forms keeps its state.
    if (currentIndex() != index) {
        setCurrentIndex(index);
        setEditText(text);
    }
}

void TComboBox::SetItems(const std::vector<std::string>& items) {
    Clear();
    for (const auto& item : items)
        AddItem(item);
}

void TComboBox::Clear() {
    const QSignalBlocker block(this);
    clear();
    setEditText(QString());
}

void TComboBox::SetItemIndex(int index) {
    const QSignalBlocker block(this);
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
    if (currentIndex() < 0)
        setEditText(QString());
    ShowTextFromStart();
}

std::string TComboBox::Text() const { return ToStdString(currentText()); }

void TComboBox::SetText(const std::string& text) {
    const QSignalBlocker block(this);
    setCurrentIndex(-1);
    setEditText(ToQString(text));
    ShowTextFromStart();
}

void TComboBox::ShowTextFromStart() {
    // As a window's combo box does: a text set by code shows its beginning, not its end.
    lineEdit()->setCursorPosition(0);
}

void TComboBox::DeselectKeepingText() {
    if (currentIndex() < 0)
        return;
    QLineEdit* edit = lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker block(this);
        setCurrentIndex(-1);
    }
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

} // namespace forms
