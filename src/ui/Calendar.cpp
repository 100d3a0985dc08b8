#include "Calendar.h"

#include "platform/Convert.h"
#include "platform/Dates.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {
constexpr int FrameWidth = 164;
constexpr int FrameHeight = 160;
constexpr int DaySize = 17;
constexpr int DayPitch = 18;
constexpr int ListTop = FrameHeight - 23;
constexpr int MonthListWidth = 88;
constexpr int YearListWidth = 54;
constexpr int ListHeight = 21;

// The months in the window's language, from Qt's own locale data: the user chose that language,
// and the system may have no locale of it.
std::vector<std::string> LongMonthNames(const std::string& language) {
    const QLocale locale(language == "German" ? QLocale::German : QLocale::English);
    std::vector<std::string> names;
    for (int month = 1; month <= 12; ++month)
        names.push_back(locale.standaloneMonthName(month, QLocale::LongFormat).toStdString());
    return names;
}

std::string Padded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return digits;
}
} // namespace

TCalendarPanel::TCalendarPanel(TCalendarClass* owner, QWidget* parent)
    : forms::TPanel(parent), Owner(owner) {
    OnClick = [this] { Click(); };
}

void TCalendarPanel::Click() {
    Owner->SetDay(platform::StrToInt(Caption()));
    // The keys go on from the day clicked.
    if (Owner->FrameBox())
        Owner->FrameBox()->setFocus(Qt::MouseFocusReason);
}

void TCalendarPanel::paintEvent(QPaintEvent* event) {
    if (frameShadow() != QFrame::Sunken) {
        forms::TPanel::paintEvent(event);
        return;
    }
    // The selected day stands out as a selection does, and carries the focus frame while the
    // grid has the focus. It is the chosen date, not a passing selection, so it keeps the active
    // colours in a window in the background (Windows' palette paints an inactive selection in the
    // window's own colour, which would hide it).
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor selection = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor selectedText = palette().color(QPalette::Active, QPalette::HighlightedText);
    painter.fillRect(contentsRect(), selection);
    painter.setPen(selectedText);
    painter.drawText(contentsRect(), Qt::AlignCenter, QString::fromStdString(Caption()));
    if (!Owner->DayGridHasFocus())
        return;
    // The style's focus frame is drawn in the selection's colour, unseen on it.
    painter.setPen(QPen(selectedText, 1, Qt::DotLine));
    painter.drawRect(contentsRect().adjusted(1, 1, -2, -2));
}

TCalendarGroupBox::TCalendarGroupBox(TCalendarClass* owner, QWidget* parent)
    : forms::TGroupBox(parent), Owner(owner) {
    setFocusPolicy(Qt::StrongFocus);
}

void TCalendarGroupBox::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) {
        forms::TGroupBox::keyPressEvent(event);
        return;
    }
    forms::RunEventHandler([this, key = event->key()] {
        switch (key) {
        case Qt::Key_Left: Owner->MoveDays(-1); break;
        case Qt::Key_Right: Owner->MoveDays(1); break;
        case Qt::Key_Up: Owner->MoveDays(-7); break;
        case Qt::Key_Down: Owner->MoveDays(7); break;
        case Qt::Key_PageUp: Owner->MoveMonths(-1); break;
        case Qt::Key_PageDown: Owner->MoveMonths(1); break;
        case Qt::Key_Home: Owner->MoveDays(1 - Owner->GetDay()); break;
        case Qt::Key_End:
            Owner->MoveDays(platform::DaysInMonth(Owner->GetYear(), Owner->GetMonth()) -
                            Owner->GetDay());
            break;
        default: break;
        }
    });
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
    case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Space: case Qt::Key_Return: case Qt::Key_Enter:
        // The day shown is already the day chosen: Space and Return only confirm it, and go no
        // further (to a default button, say).
        event->accept();
        break;
    default: forms::TGroupBox::keyPressEvent(event);
    }
}

void TCalendarGroupBox::focusInEvent(QFocusEvent* event) {
    forms::TGroupBox::focusInEvent(event);
    Owner->UpdateCaption();
}

void TCalendarGroupBox::focusOutEvent(QFocusEvent* event) {
    forms::TGroupBox::focusOutEvent(event);
    Owner->UpdateCaption();
}

TCalendarComboBox::TCalendarComboBox(TCalendarClass* owner, QWidget* parent)
    : forms::TComboBox(parent), Owner(owner) {
    OnChange = [this] { Change(); };
    connect(lineEdit(), &QLineEdit::editingFinished, this, [this] { EditingFinished(); });
}

bool TCalendarComboBox::IsYearList() const { return objectName() == QLatin1String("ComboYear"); }

int TCalendarComboBox::SelectedIndex() const {
    return IsYearList() ? Owner->GetYear() - TCalendarClass::FirstYear : Owner->GetMonth() - 1;
}

void TCalendarComboBox::ShowSelected() {
    const int index = SelectedIndex();
    if (index >= 0 && index < count())
        SetItemIndex(index);
    else if (IsYearList() && Owner->GetYear() != 0)
        SetText(std::to_string(Owner->GetYear()));
    else
        SetText({});
}

void TCalendarComboBox::Step(int places) {
    const int from = SelectedIndex();
    const int to = std::clamp(from + places, 0, count() - 1);
    // A year before or after the list moves into it only in the direction asked for.
    if ((places > 0 && to > from) || (places < 0 && to < from))
        Pick(to);
}

void TCalendarComboBox::Pick(int index) {
    SetItemIndex(index);
    Change();
}

void TCalendarComboBox::keyPressEvent(QKeyEvent* event) {
    // Alt+Down opens the list; Ctrl goes to the text as Qt has it.
    if (event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier) ||
        count() == 0) {
        forms::TComboBox::keyPressEvent(event);
        return;
    }
    const int page = maxVisibleItems();
    switch (event->key()) {
    case Qt::Key_Up: forms::RunEventHandler([this] { Step(-1); }); break;
    case Qt::Key_Down: forms::RunEventHandler([this] { Step(1); }); break;
    case Qt::Key_PageUp: forms::RunEventHandler([this, page] { Step(-page); }); break;
    case Qt::Key_PageDown: forms::RunEventHandler([this, page] { Step(page); }); break;
    case Qt::Key_Home: forms::RunEventHandler([this] { Step(-count()); }); break;
    case Qt::Key_End: forms::RunEventHandler([this] { Step(count()); }); break;
    default: forms::TComboBox::keyPressEvent(event); return;
    }
    event->accept();
}

void TCalendarComboBox::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0 || count() == 0) {
        forms::TComboBox::wheelEvent(event);
        return;
    }
    forms::RunEventHandler([this, delta] { Step(delta > 0 ? -1 : 1); });
    event->accept();
}

void TCalendarComboBox::focusOutEvent(QFocusEvent* event) {
    forms::TComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        ShowSelected();
}

void TCalendarComboBox::showPopup() {
    // The open list marks the item shown, not whatever Qt last had.
    ShowSelected();
    forms::TComboBox::showPopup();
}

void TCalendarComboBox::Change() {
    if (ItemIndex() >= 0) {
        if (IsYearList())
            Owner->SetYear(ItemIndex() + TCalendarClass::FirstYear);
        else
            Owner->SetMonth(ItemIndex() + 1);
        return;
    }
    // A typed year the list holds is the date at once; anything else waits for the end of the
    // editing, which shows the date again.
    if (!IsYearList())
        return;
    const std::string text = Text();
    if (text.size() != 4 || !std::all_of(text.begin(), text.end(),
                                         [](char c) { return c >= '0' && c <= '9'; }))
        return;
    const int year = std::stoi(text);
    if (year >= TCalendarClass::FirstYear && year <= TCalendarClass::LastYear)
        Owner->SetYear(year);
}

void TCalendarComboBox::EditingFinished() { ShowSelected(); }

TCalendarClass::~TCalendarClass() {
    for (auto& panel : dayPanels_)
        delete panel.data();
    delete monthBox_.data();
    delete yearBox_.data();
    delete monthName_.data();
    delete yearName_.data();
    delete frameBox_.data();
}

void TCalendarClass::SetSelectedDate(const platform::TDate& date) {
    platform::DecodeDate(date, year_, month_, day_);
}

void TCalendarClass::SetPosition(int left, int top) {
    left_ = left;
    top_ = top;
}

void TCalendarClass::CreateControls(QWidget* panel) {
    frameBox_ = new TCalendarGroupBox(this, panel);
    frameBox_->setGeometry(left_, top_, FrameWidth, FrameHeight);
    frameBox_->show();

    for (int day = 1; day <= 31; ++day) {
        dayPanels_[day - 1] = new TCalendarPanel(this, panel);
        dayPanels_[day - 1]->hide();
    }
    LayOutDays();

    // The lists sit at a fixed height on the panel: the selector's top is not added.
    monthBox_ = new TCalendarComboBox(this, panel);
    monthBox_->setGeometry(left_ + 8, ListTop, MonthListWidth, ListHeight);
    monthBox_->Clear();
    monthBox_->setObjectName(QStringLiteral("ComboMonth"));
    monthBox_->SetItems(LongMonthNames(language_));
    monthBox_->lineEdit()->setReadOnly(true);
    monthBox_->ShowSelected();
    monthBox_->show();

    yearBox_ = new TCalendarComboBox(this, panel);
    yearBox_->setGeometry(left_ + 13 + MonthListWidth, ListTop, YearListWidth, ListHeight);
    yearBox_->Clear();
    yearBox_->setObjectName(QStringLiteral("ComboYear"));
    for (int year = FirstYear; year <= LastYear; ++year)
        yearBox_->AddItem(std::to_string(year));
    yearBox_->lineEdit()->setMaxLength(4);
    yearBox_->ShowSelected();
    yearBox_->show();

    for (auto [name, box] : {std::pair{&monthName_, monthBox_.data()}, std::pair{&yearName_, yearBox_.data()}}) {
        *name = new QLabel(panel);
        (*name)->hide();
        (*name)->setBuddy(box);
    }

    // The label has no place of its own: it goes to the right end of the frame's top edge, where
    // the date caption never reaches.
    frameBox_->SetSideCaption(label_);

    UpdateCaption();
}

platform::TDate TCalendarClass::GetSelectedDate() {
    return platform::EncodeDate(year_, month_, day_);
}

std::string TCalendarClass::DateText() {
    const std::string dd = Padded(day_, 2);
    const std::string mm = Padded(month_, 2);
    const std::string yyyy = Padded(year_, 4);
    if (language_ == "German") {
        platform::SetDateSeparator('.');
        return dd + '.' + mm + '.' + yyyy;
    }
    platform::SetDateSeparator('/');
    return mm + '/' + dd + '/' + yyyy;
}

void TCalendarClass::UpdateCaption() {
    if (!frameBox_)
        return;
    frameBox_->SetCaption(DateText());
    for (int day = 1; day <= 31; ++day)
        if (TCalendarPanel* panel = dayPanels_[day - 1]) {
            panel->setFrameShadow(day == day_ ? QFrame::Sunken : QFrame::Raised);
            panel->update();
        }
    UpdateAccessibleNames();
}

bool TCalendarClass::DayGridHasFocus() const { return frameBox_ && frameBox_->hasFocus(); }

std::string TCalendarClass::AccessibleLabel() const {
    const bool german = language_ == "German";
    if (label_ == "From:")
        return german ? "Von" : "From";
    if (label_ == "To:")
        return german ? "Bis" : "To";
    return label_.empty() || label_.back() != ':' ? label_ : label_.substr(0, label_.size() - 1);
}

void TCalendarClass::UpdateAccessibleNames() {
    // What the frame shows, label and date, is what a screen reader reads on the day grid, and
    // again whenever the date changes.
    const std::string label = AccessibleLabel();
    const bool german = language_ == "German";
    const auto name = [&](const std::string& part) {
        return QString::fromStdString(label.empty() ? part : label + ": " + part);
    };
    if (frameBox_ && frameBox_->accessibleName() != name(DateText()))
        frameBox_->setAccessibleName(name(DateText()));
    for (auto [box, label, part] : {std::tuple{monthBox_.data(), monthName_.data(), german ? "Monat" : "Month"},
                                    std::tuple{yearBox_.data(), yearName_.data(), german ? "Jahr" : "Year"}}) {
        if (box)
            box->setAccessibleName(name(part));
        if (label)
            label->setText(name(part));
    }
}

void TCalendarClass::LayOutDays() {
    if (frameBox_)
        frameBox_->SetCaption(std::to_string(year_));
    for (auto& panel : dayPanels_)
        if (panel)
            panel->hide();
    int rowTop = top_ + 18;
    for (int day = 1; day <= 31; ++day) {
        if (!platform::IsValidDate(year_, month_, day))
            break;
        const int weekday = platform::DayOfWeek(platform::EncodeDate(year_, month_, day));
        if (weekday == 1 && day != 1)
            rowTop += DayPitch;
        TCalendarPanel* panel = dayPanels_[day - 1];
        if (!panel)
            continue;
        panel->setGeometry(left_ + 14 + DayPitch * (weekday - 1), rowTop, DaySize, DaySize);
        panel->SetCaption(std::to_string(day));
        panel->show();
    }
}

void TCalendarClass::SetMonth(int month) {
    month_ = month;
    DateChanged();
}

void TCalendarClass::SetYear(int year) {
    year_ = year;
    DateChanged();
}

void TCalendarClass::DateChanged() {
    if (year_ != 0 && day_ != 0 && !platform::IsValidDate(year_, month_, day_))
        day_ = 1;
    LayOutDays();
    UpdateCaption();
}

void TCalendarClass::SetDay(int day) {
    day_ = day;
    UpdateCaption();
}

void TCalendarClass::SetDate(int year, int month, int day) {
    year_ = year;
    month_ = month;
    day_ = day;
    LayOutDays();
    UpdateCaption();
    if (monthBox_)
        monthBox_->ShowSelected();
    if (yearBox_)
        yearBox_->ShowSelected();
}

void TCalendarClass::MoveDays(int days) {
    if (!platform::IsValidDate(year_, month_, day_) || days == 0)
        return;
    const std::int64_t number = platform::DayNumber(platform::EncodeDate(year_, month_, day_));
    int year = 0, month = 0, day = 0;
    platform::DecodeDate(platform::DateFromDayNumber(number + days), year, month, day);
    if (year != year_ && (year < FirstYear || year > LastYear))
        return;
    SetDate(year, month, day);
}

void TCalendarClass::MoveMonths(int months) {
    if (!platform::IsValidDate(year_, month_, day_) || months == 0)
        return;
    const int index = year_ * 12 + (month_ - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    if (year != year_ && (year < FirstYear || year > LastYear))
        return;
    // As a calendar does: the 31st stays the last day of a shorter month.
    SetDate(year, month, std::min(day_, platform::DaysInMonth(year, month)));
}
