// A drop-down combo box: an editable text with a list of items below it, eight shown at a time.
// The change handler runs when the user picks an item from the list (mouse, arrow keys, wheel) and
// when the user edits the text. Edited text leaves no item selected (ItemIndex -1), also when it
// equals an item's text and the editing ends. Setting the text by code leaves no item selected
// either. Code changing the items, the item index or the text raises nothing, and a text so set
// shows its beginning when it is wider than the box.
#pragma once

#include "Application.h"

#include <QComboBox>
#include <string>
#include <vector>

namespace forms {

class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent);

    std::vector<std::string> Items() const;
    // Adding items keeps the item index and the text.
    void AddItem(const std::string& item);
    void SetItems(const std::vector<std::string>& items);
    // Empties the list and the text.
    void Clear();

    // -1 when no item is selected.
    int ItemIndex() const { return currentIndex(); }
    // Shows the item's text; -1 selects nothing and empties the text.
    void SetItemIndex(int index);

    std::string Text() const;
    // Any text, an item's or not; no item is selected afterwards.
    void SetText(const std::string& text);

    TNotifyEvent OnChange;

private:
    void DeselectKeepingText();
    void ShowTextFromStart();
};

} // namespace forms
