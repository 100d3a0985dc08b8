// A tabbed notebook: pages with captions on tabs; a page is the parent of its controls. Pages are
// found by caption without regard to case. The click handler runs when the user turns a page,
// not when code does. Tabs stay on one row, where all five pages of a window fit.
#pragma once

#include "Application.h"

#include <QTabWidget>
#include <string>
#include <vector>

namespace forms {

class TTabbedNotebook : public QTabWidget {
public:
    explicit TTabbedNotebook(QWidget* parent);

    // Adds a page at the end and returns it.
    QWidget* AddPage(const std::string& caption);
    std::vector<std::string> Pages() const;
    // The page with this caption, compared without regard to case; nullptr when none has it.
    QWidget* Page(const std::string& caption) const;
    int PageIndexOf(const std::string& caption) const;

    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int index);
    // The active page's caption.
    std::string ActivePage() const;
    // Turns to the page with this caption (without regard to case); a caption that matches no
    // page leaves the notebook where it is. Returns whether a page matched.
    bool SetActivePage(const std::string& caption);

    TNotifyEvent OnClick;

private:
    bool turningByCode_ = false;
};

} // namespace forms
