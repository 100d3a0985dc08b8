#include "Calendar.h"

#include "platform/Convert.h"
#include "platform/Dates.h"

#include <QLocale>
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

void TCalendarPanel::Click() { Owner->SetDay(platform::StrToInt(Caption())); }

TCalendarComboBox::TCalendarComboBox(TCalendarClass* owner, QWidget* parent)
    : forms::TComboBox(parent), Owner(owner) {
    OnChange = [this] { Change(); };
}

void TCalendarComboBox::Change() {
    // A typed text selects no item and so changes nothing.
    if (ItemIndex() < 0)
        return;
    if (objectName() == QLatin1String("ComboMonth"))
        Owner->SetMonth(ItemIndex() + 1);
    else if (objectName() == QLatin1String("ComboYear"))
        Owner->SetYear(ItemIndex() + TCalendarClass::FirstYear);
}

TCalendarClass::~TCalendarClass() {
    for (auto& panel : dayPanels_)
        delete panel.data();
    delete monthBox_.data();
    delete yearBox_.data();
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
    frameBox_ = new TCalendarGroupBox(panel);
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
    const auto months = monthBox_->Items();
    monthBox_->SetText(month_ >= 1 && month_ <= 12 ? months[month_ - 1] : std::string());
    monthBox_->show();

    yearBox_ = new TCalendarComboBox(this, panel);
    yearBox_->setGeometry(left_ + 13 + MonthListWidth, ListTop, YearListWidth, ListHeight);
    yearBox_->Clear();
    yearBox_->setObjectName(QStringLiteral("ComboYear"));
    for (int year = FirstYear; year <= LastYear; ++year)
        yearBox_->AddItem(std::to_string(year));
    yearBox_->SetText(std::to_string(year_));
    yearBox_->show();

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
    if (frameBox_)
        frameBox_->SetCaption(DateText());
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
