/*
 * Wraps a Qt tab widget so pages are added and found by caption, keeping "&" literal through
 * LiteralCaption and FromLiteralCaption. OnClick runs only for page changes the user makes:
 * turningByCode_ is set around each change made by code, so the currentChanged handler skips
 * those.
 */
#include "TabbedNotebook.h"

#include "Control.h"
#include "Text.h"

namespace forms {

TTabbedNotebook::TTabbedNotebook(QWidget* parent) : QTabWidget(parent) {
    // The pages fit on one row: no scroll buttons, which would be two more stops for the Tab key.
    setUsesScrollButtons(false);
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (!turningByCode_)
            RunEventHandler(OnClick);
    });
    ShowOnVisibleParent(this);
}

QWidget* TTabbedNotebook::AddPage(const std::string& caption) {
    auto* page = new QWidget;
    // Adding the first page makes it current and emits currentChanged; the flag keeps that from
    // running OnClick.
    turningByCode_ = true;
    addTab(page, LiteralCaption(caption));
    turningByCode_ = false;
    return page;
}

std::vector<std::string> TTabbedNotebook::Pages() const {
    std::vector<std::string> captions;
    for (int i = 0; i < count(); ++i)
        captions.push_back(FromLiteralCaption(tabText(i)));
    return captions;
}

int TTabbedNotebook::PageIndexOf(const std::string& caption) const {
    const QString wanted = ToQString(caption);
    for (int i = 0; i < count(); ++i)
        if (QString::compare(ToQString(FromLiteralCaption(tabText(i))), wanted,
                             Qt::CaseInsensitive) == 0)
            return i;
    // -1 when nothing matches; when captions repeat, ignoring case, the first one wins.
    return -1;
}

QWidget* TTabbedNotebook::Page(const std::string& caption) const {
    const int index = PageIndexOf(caption);
    return index < 0 ? nullptr : widget(index);
}

void TTabbedNotebook::SetPageIndex(int index) {
    turningByCode_ = true;
    setCurrentIndex(index);
    turningByCode_ = false;
}

std::string TTabbedNotebook::ActivePage() const {
    // With no pages currentIndex is -1, giving an empty caption.
    return currentIndex() < 0 ? std::string() : FromLiteralCaption(tabText(currentIndex()));
}

bool TTabbedNotebook::SetActivePage(const std::string& caption) {
    const int index = PageIndexOf(caption);
    if (index < 0)
        return false;
    SetPageIndex(index);
    return true;
}

} // namespace forms
