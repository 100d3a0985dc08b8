// A list box of text lines in the fixed-pitch font, 14 pixels per line, one line selectable.
// The double-click handler runs for every double click on the list, also where no line is; it
// reads ItemIndex, which is -1 when no line is selected.
#pragma once

#include "Application.h"

#include <QListWidget>
#include <string>
#include <vector>

namespace forms {

class TListBox : public QListWidget {
public:
    explicit TListBox(QWidget* parent);

    std::vector<std::string> Items() const;
    void SetItems(const std::vector<std::string>& items);
    void AddItem(const std::string& item);
    void Clear();
    int Count() const { return count(); }

    int ItemIndex() const;
    void SetItemIndex(int index);

    TNotifyEvent OnDblClick;

    static constexpr int ItemHeight = 14;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace forms
