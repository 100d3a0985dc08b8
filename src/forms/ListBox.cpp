/*
 * Shows lines through a model that holds only a count and a function that makes each line, so the
 * view asks for a line's text only when it paints or reads that line. SetItems wraps a vector in a
 * shared copy that such a function captures, and Clear resets the model to zero lines. The
 * delegate fixes every row's height to ItemHeight and keeps the style's width. The view treats
 * Return, Enter or Space on the current line like a double click.
 */
#include "ListBox.h"

#include "Control.h"
#include "Fonts.h"
#include "Text.h"

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <memory>

namespace forms {

namespace {
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The width comes from the style's measure of the text and the height is always ItemHeight,
    // which keeps the uniform item sizes true for every row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), TListBox::ItemHeight};
    }
};
} // namespace

// The lines as a model: a count and the function that makes each line.
class TLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Reset(int count, TListBox::TLineFunction line) {
        beginResetModel();
        // Without a function there are no lines, so the count becomes 0 and data never calls an
        // empty function; a negative count also becomes 0.
        count_ = line ? std::max(count, 0) : 0;
        line_ = std::move(line);
        endResetModel();
    }
    // Calls the function without a range check, so callers keep the row below the count.
    std::string Line(int row) const { return line_(row); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : count_;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // A row at or past the count gives an empty value instead of calling the function.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_)
            return {};
        return ToQString(line_(index.row()));
    }

private:
    int count_ = 0;
    TListBox::TLineFunction line_;
};

TListBox::TListBox(QWidget* parent) : QListView(parent), lines_(new TLinesModel(this)) {
    setModel(lines_);
    setFont(FixedFont());
    setItemDelegate(new TFixedHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShowOnVisibleParent(this);
}

std::vector<std::string> TListBox::Items() const {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        items.push_back(lines_->Line(i));
    return items;
}

void TListBox::SetItems(std::vector<std::string> items) {
    // The vector is shared, so copies of the function do not copy the lines; it lives as long as
    // some copy of the function does.
    const auto held = std::make_shared<const std::vector<std::string>>(std::move(items));
    SetLines(static_cast<int>(held->size()),
             [held](int i) { return (*held)[static_cast<std::size_t>(i)]; });
}

void TListBox::SetLines(int count, TLineFunction line) { lines_->Reset(count, std::move(line)); }

void TListBox::Clear() { lines_->Reset(0, nullptr); }

int TListBox::Count() const { return lines_->rowCount(); }

std::string TListBox::Item(int index) const { return lines_->Line(index); }

int TListBox::ItemIndex() const {
    const QModelIndex current = currentIndex();
    // The current row counts only when it is also selected, so a focus frame on an unselected line
    // gives -1.
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void TListBox::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) {
        // An index out of range, -1 included, clears both the current line and the selection, so
        // ItemIndex then returns -1.
        setCurrentIndex({});
        clearSelection();
        return;
    }
    setCurrentIndex(lines_->index(index));
}

QRect TListBox::ItemRect(int index) const { return visualRect(lines_->index(index)); }

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListView::mouseDoubleClickEvent(event);
    // The handler runs after the base class has processed the double click, also when the click
    // hit no line.
    RunEventHandler(OnDblClick);
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool opens = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Other keys, keys with modifiers other than the keypad's, and a list with no current line get
    // the view's own handling.
    if (!opens || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !currentIndex().isValid()) {
        QListView::keyPressEvent(event);
        return;
    }
    // The line with the keyboard's focus frame is the one meant, selected or not yet.
    SetItemIndex(currentIndex().row());
    event->accept();
    RunEventHandler(OnDblClick);
}

} // namespace forms
