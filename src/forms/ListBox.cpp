#include "ListBox.h"

#include "Control.h"
#include "Fonts.h"
#include "Text.h"

#include <QStyledItemDelegate>

namespace forms {

namespace {
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TListBox::ItemHeight};
    }
};
} // namespace

TListBox::TListBox(QWidget* parent) : QListWidget(parent) {
    setFont(FixedFont());
    setItemDelegate(new TFixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    ShowOnVisibleParent(this);
}

std::vector<std::string> TListBox::Items() const {
    std::vector<std::string> items;
    for (int i = 0; i < count(); ++i)
        items.push_back(ToStdString(item(i)->text()));
    return items;
}

void TListBox::SetItems(const std::vector<std::string>& items) {
    Clear();
    QStringList lines;
    for (const auto& line : items)
        lines.append(ToQString(line));
    addItems(lines);
}

void TListBox::AddItem(const std::string& item) { addItem(ToQString(item)); }

void TListBox::Clear() { clear(); }

int TListBox::ItemIndex() const {
    const QListWidgetItem* current = currentItem();
    return current && current->isSelected() ? row(current) : -1;
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    RunEventHandler(OnDblClick);
}

} // namespace forms
