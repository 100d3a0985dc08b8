// The date selector: one end of the entry export's date range, chosen on a month's grid of day
// buttons with a month list and a year list inside a framed box whose caption shows the date.
// Showing the date also sets the program-wide date separator from the Language.
#pragma once

#include "export/DateSelector.h"
#include "forms/ComboBox.h"
#include "forms/GroupBox.h"
#include "forms/Panel.h"

#include <QPointer>
#include <array>
#include <string>

class TCalendarClass;

// A day button; its caption is its day.
class TCalendarPanel : public forms::TPanel {
public:
    TCalendarPanel(TCalendarClass* owner, QWidget* parent);
    TCalendarClass* Owner;

private:
    void Click();
};

class TCalendarGroupBox : public forms::TGroupBox {
public:
    using forms::TGroupBox::TGroupBox;
};

// The month list ("ComboMonth") or the year list ("ComboYear"), told apart by name.
class TCalendarComboBox : public forms::TComboBox {
public:
    TCalendarComboBox(TCalendarClass* owner, QWidget* parent);
    TCalendarClass* Owner;

private:
    void Change();
};

class TCalendarClass : public IDateSelector {
public:
    TCalendarClass() = default;
    // Releases the controls it created (those its panel has not released already).
    ~TCalendarClass() override;
    TCalendarClass(const TCalendarClass&) = delete;
    TCalendarClass& operator=(const TCalendarClass&) = delete;

    // "English" or "German"; any other text reads as "English".
    void SetLanguage(const std::string& language) { language_ = language; }
    // "From:" or "To:", shown at the right end of the frame's top edge.
    void SetLabel(const std::string& label) { label_ = label; }
    // These two only store; the screen changes with CreateControls.
    void SetSelectedDate(const platform::TDate& date);
    void SetPosition(int left, int top);

    // Creates and shows the controls on the panel, at the stored position. Called once.
    void CreateControls(QWidget* panel);

    int GetYear() const { return year_; }
    int GetMonth() const { return month_; }
    int GetDay() const { return day_; }
    // Raises EDateError when no real date is selected (before SetSelectedDate, for instance).
    platform::TDate GetSelectedDate() override;

    // The date as "dd.mm.yyyy" (German) or "mm/dd/yyyy"; sets the program-wide separator.
    std::string DateText();
    void UpdateCaption();
    void LayOutDays();

    // The reactions to the month list, the year list and the day buttons. SetMonth and SetYear
    // fall back to day 1 when the day does not exist in the new month.
    void SetMonth(int month);
    void SetYear(int year);
    void SetDay(int day);

    TCalendarGroupBox* FrameBox() const { return frameBox_; }
    TCalendarComboBox* MonthBox() const { return monthBox_; }
    TCalendarComboBox* YearBox() const { return yearBox_; }
    // Day 1 to 31.
    TCalendarPanel* DayPanel(int day) const { return dayPanels_.at(day - 1); }

    static constexpr int FirstYear = 1990;
    static constexpr int LastYear = 2031;

private:
    void DateChanged();

    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int left_ = 0;
    int top_ = 0;
    std::array<QPointer<TCalendarPanel>, 31> dayPanels_;
    QPointer<TCalendarGroupBox> frameBox_;
    QPointer<TCalendarComboBox> monthBox_;
    QPointer<TCalendarComboBox> yearBox_;
    std::string label_;
    std::string language_;
};
