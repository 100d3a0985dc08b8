// The date selector: one end of the entry export's date range, chosen on a month's grid of day
// buttons with a month list and a year list inside a framed box whose caption shows the date.
// Showing the date also sets the program-wide date separator from the Language.
// By keyboard the frame is the day grid (arrows move the day, across months too), and the lists
// step from the date shown; a typed year becomes the date when the list holds it. Whatever the
// user does, the date the frame shows is the date stored and exported.
#pragma once

#include "export/DateSelector.h"
#include "forms/ComboBox.h"
#include "forms/GroupBox.h"
#include "forms/Panel.h"

#include <QLabel>
#include <QPointer>
#include <array>
#include <string>

class TCalendarClass;

// A day button; its caption is its day. The selected day is drawn pressed, with the focus frame
// while the day grid has the focus.
class TCalendarPanel : public forms::TPanel {
public:
    TCalendarPanel(TCalendarClass* owner, QWidget* parent);
    TCalendarClass* Owner;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Click();
};

// The frame, which is also the day grid's one place in the Tab order.
class TCalendarGroupBox : public forms::TGroupBox {
public:
    TCalendarGroupBox(TCalendarClass* owner, QWidget* parent);
    TCalendarClass* Owner;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The month list ("ComboMonth") or the year list ("ComboYear"), told apart by name. The month
// list takes no typed text.
class TCalendarComboBox : public forms::TComboBox {
public:
    TCalendarComboBox(TCalendarClass* owner, QWidget* parent);
    TCalendarClass* Owner;

    // Shows the selector's month or year as the list's selected item (as text alone for a year
    // the list does not hold).
    void ShowSelected();
    // The open list marks the item shown.
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool IsYearList() const;
    // The selector's value as an index of this list; outside 0 to count-1 for a year the list
    // does not hold.
    int SelectedIndex() const;
    // Picks the item so many places from the selector's value, as far as the list reaches.
    void Step(int places);
    void Pick(int index);
    void Change();
    void EditingFinished();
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
    // The day grid's keys: moves the date by so many days (or months), into the neighbouring
    // months as a calendar does, as far as the year list reaches.
    void MoveDays(int days);
    void MoveMonths(int months);
    bool DayGridHasFocus() const;

    TCalendarGroupBox* FrameBox() const { return frameBox_; }
    TCalendarComboBox* MonthBox() const { return monthBox_; }
    TCalendarComboBox* YearBox() const { return yearBox_; }
    // Day 1 to 31.
    TCalendarPanel* DayPanel(int day) const { return dayPanels_.at(day - 1); }

    static constexpr int FirstYear = 1990;
    static constexpr int LastYear = 2031;

private:
    void DateChanged();
    void SetDate(int year, int month, int day);
    // "Von" or "Bis" (German), "From" or "To", for the names a screen reader reads.
    std::string AccessibleLabel() const;
    void UpdateAccessibleNames();

    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    int left_ = 0;
    int top_ = 0;
    std::array<QPointer<TCalendarPanel>, 31> dayPanels_;
    QPointer<TCalendarGroupBox> frameBox_;
    QPointer<TCalendarComboBox> monthBox_;
    QPointer<TCalendarComboBox> yearBox_;
    // Never shown: they give the lists their names where Qt reads a combo box's name from its
    // labels.
    QPointer<QLabel> monthName_;
    QPointer<QLabel> yearName_;
    std::string label_;
    std::string language_;
};
