// A list box of text lines in the fixed-pitch font, 14 pixels per line, one line selectable.
// The lines are either given whole or made by a function when the list needs them (painted,
// measured or read), so a list of many thousand lines holds none of their texts.
// The double-click handler runs for every double click on the list, also where no line is; it
// reads ItemIndex, which is -1 when no line is selected. Return or Space on a line is the
// keyboard's double click: the line is selected and the handler runs.
#pragma once

#include "Application.h"

#include <QListView>
#include <functional>
#include <string>
#include <vector>

namespace forms {

class TLinesModel;

class TListBox : public QListView {
public:
    // Makes line i (from 0) of the list, UTF-8.
    using TLineFunction = std::function<std::string(int)>;

    explicit TListBox(QWidget* parent);

    std::vector<std::string> Items() const;
    void SetItems(std::vector<std::string> items);
    // count lines, line i made by line(i) each time the list needs it; the function must answer
    // for every i below count until the lines are replaced or cleared.
    void SetLines(int count, TLineFunction line);
    void Clear();
    int Count() const;
    std::string Item(int index) const;

    int ItemIndex() const;
    void SetItemIndex(int index);
    // Where a line lies in the list's viewport.
    QRect ItemRect(int index) const;

    TNotifyEvent OnDblClick;

    static constexpr int ItemHeight = 14;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TLinesModel* lines_;
};

} // namespace forms
