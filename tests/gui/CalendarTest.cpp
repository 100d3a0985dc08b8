/*
 * Drives a TCalendarClass date selector through its real Qt widgets on a shown panel, and checks
 * that the frame caption, the month and year lists, the 31 day buttons and the stored date stay in
 * step after every kind of input. Most tests build a selector with Make, which applies language,
 * label, date and position before CreateControls puts the widgets on the panel, so the widgets
 * start out showing those settings. The GUI test support helpers click, pick, type and press keys
 * as a user would. The scripted member collects shown messages, so a test can require that none
 * appeared. The last two tests use no panel and check the selector before its widgets exist and
 * after they are gone.
 */
#include "Calendar.h"
#include "GuiTestSupport.h"
#include "platform/Dates.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

using platform::EncodeDate;
using Strings = std::vector<std::string>;

// Month names the German selector lists, in order; ExpectShown finds the expected month text at
// index month minus one.
const Strings GermanMonths = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
// English names, used by the locale test to check the English month list item by item.
const Strings EnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Owns one shown 377 by 177 panel per test and at most one selector at a time; the selector's
// controls are direct children of that panel.
class CalendarTest : public testing::Test {
protected:
    // The panel is shown before any control exists, so a day button's isVisible depends only on
    // whether the selector hid it.
    CalendarTest() {
        panel.resize(377, 177);
        panel.show();
    }

    // Left below 100 gives the label From: and 100 or more gives To:, so the tests that place a
    // selector at 200 see To:. The defaults 10 and 5 are the origin that Cell assumes.
    TCalendarClass& Make(const platform::TDate& date, int left = 10, int top = 5,
                         const std::string& language = "German") {
        // The new selector is made before the assignment destroys the old one, whose controls then
        // leave the panel.
        selector = std::make_unique<TCalendarClass>();
        selector->SetLanguage(language);
        selector->SetLabel(left < 100 ? "From:" : "To:");
        selector->SetSelectedDate(date);
        selector->SetPosition(left, top);
        // Runs last, so the widgets come up with the language, label, date and position set above.
        selector->CreateControls(&panel);
        return *selector;
    }

    // Counts the shown day buttons out of 31. Buttons past the month's end are hidden, so the
    // count equals the length of the laid-out month.
    static int VisibleDays(const TCalendarClass& s) {
        int visible = 0;
        for (int day = 1; day <= 31; ++day)
            visible += s.DayPanel(day)->isVisible();
        return visible;
    }

    // Column 1 (Sunday) to 7 and row 1 to 6 of a day button in a selector at left 10, top 5.
    static QPoint Cell(const TCalendarClass& s, int day) {
        const QRect r = s.DayPanel(day)->geometry();
        // Buttons start 14 pixels right of the selector's left and 18 below its top, on an
        // 18-pixel pitch. For example, a button at x 96 and y 23 gives column (96 - 24) / 18 + 1 =
        // 5 and row (23 - 23) / 18 + 1 = 1.
        return {(r.left() - 10 - 14) / 18 + 1, (r.top() - 5 - 18) / 18 + 1};
    }

    // Declared first, so it is destroyed last and outlives both the panel and the selector.
    guitest::TScripted scripted;
    QWidget panel;
    // Declared after the panel, so it is destroyed first and removes its controls while the panel
    // still exists.
    std::unique_ptr<TCalendarClass> selector;
};

TEST_F(CalendarTest, CreationShowsTheDateWithItsItemsSelected) {
    auto& s = Make(EncodeDate(2001, 3, 5));
    // The German caption is day.month.year, with two-digit day and month.
    EXPECT_EQ(s.FrameBox()->Caption(), "05.03.2001");
    EXPECT_EQ(s.MonthBox()->Text(), "März");
    EXPECT_EQ(s.YearBox()->Text(), "2001");
    // Selected, so that the keys and the open list start from the date shown.
    EXPECT_EQ(s.MonthBox()->ItemIndex(), 2);
    // The year list begins at 1990, so 2001 sits at index 11.
    EXPECT_EQ(s.YearBox()->ItemIndex(), 2001 - 1990);
    EXPECT_EQ(s.MonthBox()->Items(), GermanMonths);
    EXPECT_EQ(s.MonthBox()->objectName(), "ComboMonth");
    EXPECT_EQ(s.YearBox()->objectName(), "ComboYear");
    const auto years = s.YearBox()->Items();
    // 42 entries cover 1990 to 2031 inclusive.
    ASSERT_EQ(years.size(), 42u);
    EXPECT_EQ(years.front(), "1990");
    EXPECT_EQ(years.back(), "2031");
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 3, 5));
}

TEST_F(CalendarTest, ControlsSitOnThePanelAtTheirPlaces) {
    auto& s = Make(EncodeDate(1990, 1, 1), 200, 5);
    // The frame starts exactly at the given left and top.
    EXPECT_EQ(s.FrameBox()->geometry(), QRect(200, 5, 164, 160));
    // The month list is inset 8 pixels from the frame's left and the year list 101; both sit at y
    // 137 on the panel.
    EXPECT_EQ(s.MonthBox()->geometry(), QRect(208, 137, 88, 21));
    EXPECT_EQ(s.YearBox()->geometry(), QRect(301, 137, 54, 21));
    EXPECT_EQ(s.MonthBox()->parentWidget(), &panel);
    EXPECT_EQ(s.DayPanel(1)->parentWidget(), &panel);
    // 1 January 1990 was a Monday.
    EXPECT_EQ(s.DayPanel(1)->geometry(), QRect(200 + 14 + 18, 5 + 18, 17, 17));
}

TEST_F(CalendarTest, ListTopIgnoresTheSelectorsTop) {
    auto& s = Make(EncodeDate(1990, 1, 1), 10, 40);
    // With the selector at top 40, the lists stay at y 137 while the day grid moves down with the
    // selector, to 40 plus 18.
    EXPECT_EQ(s.MonthBox()->geometry().topLeft(), QPoint(18, 137));
    EXPECT_EQ(s.DayPanel(1)->y(), 40 + 18);
}

TEST_F(CalendarTest, LabelIsShownOnTheFrameBesideTheDateWithoutMovingAnything) {
    auto& s = Make(EncodeDate(2001, 12, 31), 200, 5);
    EXPECT_EQ(s.FrameBox()->SideCaption(), "To:");
    EXPECT_EQ(s.FrameBox()->Caption(), "31.12.2001");
    // Both captions fit on the top edge with room between them, in German and in English.
    const QFontMetrics metrics(s.FrameBox()->font());
    // 8 pixels of margin on each side and a 12-pixel gap are added to the widths. The longer label
    // From: is measured even though this selector shows To:, so the check holds for either label
    // and either date format.
    for (const char* date : {"31.12.2001", "12/31/2001"})
        EXPECT_LT(8 + metrics.horizontalAdvance(date) + 12 + metrics.horizontalAdvance("From:") + 8,
                  s.FrameBox()->width());
    // 31 days, the frame, the two lists and their two names that are never shown.
    EXPECT_EQ(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 31u + 3u + 2u);
}

TEST_F(CalendarTest, PickingAShorterMonthFallsBackToTheFirst) {
    auto& s = Make(EncodeDate(2001, 1, 31));
    guitest::PickFromList(s.MonthBox(), 1); // February
    // February 2001 has no 31st, so the day becomes the 1st, not the month's last day.
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 2, 1));
    EXPECT_EQ(s.FrameBox()->Caption(), "01.02.2001");
    EXPECT_EQ(VisibleDays(s), 28);
    EXPECT_FALSE(s.DayPanel(29)->isVisible());
    // Traced through Cell: 1 February 2001 is a Thursday, column 5. The 28th comes 27 days later,
    // which is three weeks and six days, so it wraps to Wednesday in row 5.
    EXPECT_EQ(Cell(s, 1), QPoint(5, 1));  // Thursday, first row
    EXPECT_EQ(Cell(s, 28), QPoint(4, 5)); // Wednesday, fifth row
}

TEST_F(CalendarTest, PickingAYearWithoutTheLeapDayFallsBackToTheFirst) {
    auto& s = Make(EncodeDate(2000, 2, 29));
    EXPECT_EQ(VisibleDays(s), 29);
    // Index 11 is 2001 in a list that starts at 1990.
    guitest::PickFromList(s.YearBox(), 2001 - 1990);
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 2, 1));
    EXPECT_EQ(VisibleDays(s), 28);
}

TEST_F(CalendarTest, PickingAMonthThatHasTheDayKeepsIt) {
    auto& s = Make(EncodeDate(2001, 4, 30));
    guitest::PickFromList(s.MonthBox(), 4); // May
    // May has 31 days, so the 30th is kept.
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 5, 30));
    EXPECT_EQ(s.FrameBox()->Caption(), "30.05.2001");
}

TEST_F(CalendarTest, DecemberTwoThousandOneUsesSixRows) {
    auto& s = Make(EncodeDate(2001, 12, 1));
    EXPECT_EQ(VisibleDays(s), 31);
    // Saturday is the last column, so the 2nd starts row 2. The 30th comes 28 days after the 2nd,
    // which is four weeks, so it lands on Sunday of row 6.
    EXPECT_EQ(Cell(s, 1), QPoint(7, 1)); // Saturday
    EXPECT_EQ(Cell(s, 2), QPoint(1, 2));
    EXPECT_EQ(Cell(s, 30), QPoint(1, 6));
    EXPECT_EQ(Cell(s, 31), QPoint(2, 6));
}

TEST_F(CalendarTest, ClickingADayChangesOnlyTheDayAndTheCaption) {
    auto& s = Make(EncodeDate(2001, 12, 1));
    // The positions are saved before the click, so the loop below can show that the grid is not
    // laid out again.
    QRect places[31];
    for (int day = 1; day <= 31; ++day)
        places[day - 1] = s.DayPanel(day)->geometry();

    guitest::Click(s.DayPanel(15));
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 12, 15));
    EXPECT_EQ(s.FrameBox()->Caption(), "15.12.2001");
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(s.DayPanel(day)->geometry(), places[day - 1]) << day;
    // Index 11 is December; a day click leaves the month list alone.
    EXPECT_EQ(s.MonthBox()->ItemIndex(), 11);
    // The keys go on from the day clicked.
    EXPECT_EQ(panel.focusWidget(), s.FrameBox());
}

// Whatever the key, the frame, the lists and the stored date agree afterwards.
void ExpectShown(const TCalendarClass& s, int year, int month, int day) {
    EXPECT_EQ(s.GetYear(), year);
    EXPECT_EQ(s.GetMonth(), month);
    EXPECT_EQ(s.GetDay(), day);
    // 16 bytes hold dd.mm.yyyy and the terminator for any four-digit year.
    char caption[16];
    std::snprintf(caption, sizeof caption, "%02d.%02d.%04d", day, month, year);
    EXPECT_EQ(s.FrameBox()->Caption(), caption);
    // Compares against German names, so this helper suits only selectors made in German, which is
    // Make's default.
    EXPECT_EQ(s.MonthBox()->Text(), GermanMonths[month - 1]);
    EXPECT_EQ(s.YearBox()->Text(), std::to_string(year));
    // Exactly one button, the stored day, is drawn sunken; no other button may be.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(s.DayPanel(d)->frameShadow() == QFrame::Sunken, d == day) << d;
}

TEST_F(CalendarTest, ListKeysStepFromTheDateShown) {
    const struct {
        const char* what;
        bool yearList;
        platform::TDate from;
        int key;
        int year, month, day;
    } cases[] = {
        {"year Down", true, EncodeDate(2000, 3, 5), Qt::Key_Down, 2001, 3, 5},
        {"year Up", true, EncodeDate(2000, 3, 5), Qt::Key_Up, 1999, 3, 5},
        {"year Page Down", true, EncodeDate(2000, 3, 5), Qt::Key_PageDown, 2008, 3, 5},
        {"year Page Up stops at the first", true, EncodeDate(1993, 3, 5), Qt::Key_PageUp, 1990, 3, 5},
        {"year Home", true, EncodeDate(2000, 3, 5), Qt::Key_Home, 1990, 3, 5},
        {"year End", true, EncodeDate(2000, 3, 5), Qt::Key_End, 2031, 3, 5},
        {"year Down at the last", true, EncodeDate(2031, 3, 5), Qt::Key_Down, 2031, 3, 5},
        {"year before the list, Down", true, EncodeDate(1985, 3, 5), Qt::Key_Down, 1990, 3, 5},
        {"leap day, year Down", true, EncodeDate(2000, 2, 29), Qt::Key_Down, 2001, 2, 1},
        {"month Down", false, EncodeDate(2000, 3, 5), Qt::Key_Down, 2000, 4, 5},
        {"month Up", false, EncodeDate(2000, 3, 5), Qt::Key_Up, 2000, 2, 5},
        {"month Home", false, EncodeDate(2000, 3, 5), Qt::Key_Home, 2000, 1, 5},
        {"month End", false, EncodeDate(2000, 3, 5), Qt::Key_End, 2000, 12, 5},
        {"month Page Down", false, EncodeDate(2000, 3, 5), Qt::Key_PageDown, 2000, 11, 5},
        {"month Up at January", false, EncodeDate(2000, 1, 5), Qt::Key_Up, 2000, 1, 5},
        {"31st, month Down", false, EncodeDate(2000, 3, 31), Qt::Key_Down, 2000, 4, 1},
    };
    // Each case builds a new selector, so one case cannot start from another's date.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Make(c.from);
        forms::TComboBox* box = c.yearList ? s.YearBox() : s.MonthBox();
        // The key goes to the combo box itself, so it steps from the shown index. The cases expect
        // pages of 8: 2000 goes to 2008, March goes to November, and 1993 stops at 1990. A year
        // before the list enters it at 1990, and a date missing in the new month or year falls
        // back to the 1st.
        guitest::Press(box, c.key);
        ExpectShown(s, c.year, c.month, c.day);
    }
    // Clamped steps and fallbacks must not raise any message.
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(CalendarTest, TheWheelAndTheOpenListAlsoStartFromTheDateShown) {
    auto& s = Make(EncodeDate(2000, 3, 5));
    // An angle delta of -120 is one wheel notch down, which steps the year list one item, from
    // 2000 to 2001.
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.YearBox(), &down);
    ExpectShown(s, 2001, 3, 5);

    // The open popup must highlight the shown month, March at row 2, so Down and then Return pick
    // April.
    s.MonthBox()->showPopup();
    EXPECT_EQ(s.MonthBox()->view()->currentIndex().row(), 2);
    guitest::Press(s.MonthBox()->view(), Qt::Key_Down);
    guitest::Press(s.MonthBox()->view(), Qt::Key_Return);
    ExpectShown(s, 2001, 4, 5);
}

TEST_F(CalendarTest, ATypedYearIsTheDateOrGivesWayToIt) {
    const struct {
        const char* what;
        QString typed;
        bool enter; // else the editing ends by leaving the box
        int year;
    } cases[] = {
        {"a listed year, Enter", QStringLiteral("1995"), true, 1995},
        {"a listed year, leaving", QStringLiteral("1995"), false, 1995},
        {"a year before the list", QStringLiteral("1985"), true, 2001},
        {"a year after the list", QStringLiteral("2040"), false, 2001},
        {"part of a year", QStringLiteral("19"), true, 2001},
        {"no number", QStringLiteral("zwei"), false, 2001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Make(EncodeDate(2001, 1, 31));
        // A focusable sibling gives the focus somewhere to go in the cases that end the edit by
        // leaving the box.
        QWidget elsewhere(&panel);
        elsewhere.setFocusPolicy(Qt::StrongFocus);
        elsewhere.show();
        s.YearBox()->setFocus();
        // Selecting all first lets the typed text replace 2001 instead of being added to it.
        s.YearBox()->lineEdit()->selectAll();
        guitest::Type(s.YearBox(), c.typed);
        if (c.enter) {
            guitest::Press(s.YearBox()->lineEdit(), Qt::Key_Return);
        } else {
            elsewhere.setFocus();
            // The focus-out is also sent to the box directly, and that event ends the edit in
            // these cases.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(s.YearBox(), &out);
        }
        // Only a whole year within 1990 to 2031 is taken. Anything else, whether outside the list,
        // partial or not a number, puts 2001 back. January 31 is unaffected either way.
        ExpectShown(s, c.year, 1, 31);
        // The index follows the year: 1995 at 5 and 2001 at 11.
        EXPECT_EQ(s.YearBox()->ItemIndex(), c.year - 1990);
    }
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(CalendarTest, ArrowsAfterATypedYearStepFromIt) {
    auto& s = Make(EncodeDate(2001, 1, 31));
    s.YearBox()->lineEdit()->selectAll();
    guitest::Type(s.YearBox(), "1995");
    // Down steps from the typed 1995 to 1996, not from the 2001 stored before typing.
    guitest::Press(s.YearBox(), Qt::Key_Down);
    ExpectShown(s, 1996, 1, 31);
}

TEST_F(CalendarTest, TheMonthListTakesNoTypedText) {
    auto& s = Make(EncodeDate(2001, 1, 31));
    s.MonthBox()->lineEdit()->selectAll();
    guitest::Type(s.MonthBox(), "Mai");
    // The typed name and Enter leave January in place; the month changes only by picking from the
    // list.
    guitest::Press(s.MonthBox()->lineEdit(), Qt::Key_Return);
    ExpectShown(s, 2001, 1, 31);
}

TEST_F(CalendarTest, TheDayGridMovesTheDayByKeyAcrossMonths) {
    const struct {
        const char* what;
        platform::TDate from;
        int key;
        int year, month, day;
    } cases[] = {
        {"Right", EncodeDate(2001, 1, 15), Qt::Key_Right, 2001, 1, 16},
        {"Right into the next month", EncodeDate(2001, 1, 31), Qt::Key_Right, 2001, 2, 1},
        {"Left into the previous month", EncodeDate(2001, 3, 1), Qt::Key_Left, 2001, 2, 28},
        {"Up a week into the previous year", EncodeDate(2001, 1, 3), Qt::Key_Up, 2000, 12, 27},
        {"Down a week", EncodeDate(2000, 2, 25), Qt::Key_Down, 2000, 3, 3},
        {"Page Down keeps the last day", EncodeDate(2001, 1, 31), Qt::Key_PageDown, 2001, 2, 28},
        {"Page Up", EncodeDate(2001, 1, 15), Qt::Key_PageUp, 2000, 12, 15},
        {"Home", EncodeDate(2001, 4, 20), Qt::Key_Home, 2001, 4, 1},
        {"End", EncodeDate(2001, 4, 20), Qt::Key_End, 2001, 4, 30},
        {"Left on the list's first day", EncodeDate(1990, 1, 1), Qt::Key_Left, 1990, 1, 1},
        {"Right on the list's last day", EncodeDate(2031, 12, 31), Qt::Key_Right, 2031, 12, 31},
        {"Space confirms", EncodeDate(2001, 4, 20), Qt::Key_Space, 2001, 4, 20},
        {"Return confirms", EncodeDate(2001, 4, 20), Qt::Key_Return, 2001, 4, 20},
    };
    // The keys go to the frame, which takes focus for the whole grid. Arrows move a day or a week
    // across month and year ends, and pages move a month, keeping the day if the new month has it.
    // For example, 2000 is a leap year, so a week after 25 February is 25 + 7 - 29, the 3rd of
    // March.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Make(c.from);
        guitest::Press(s.FrameBox(), c.key);
        ExpectShown(s, c.year, c.month, c.day);
        // The grid lays out the month it moved to.
        EXPECT_EQ(VisibleDays(s), platform::DaysInMonth(c.year, c.month));
    }
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(CalendarTest, TheDayGridIsOneStopInTheTabOrderBeforeTheLists) {
    auto& s = Make(EncodeDate(2001, 1, 15));
    // Only the frame takes focus. With no focus, the day buttons add no tab stops.
    EXPECT_EQ(s.FrameBox()->focusPolicy(), Qt::StrongFocus);
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(s.DayPanel(day)->focusPolicy(), Qt::NoFocus) << day;
    // Walks the focus chain from the frame to the next widget that accepts Tab, past the day
    // buttons.
    QWidget* next = s.FrameBox()->nextInFocusChain();
    // The loop stops if it comes back round to the frame, so a chain with no other tab stop ends
    // there and fails the check.
    while (next != s.FrameBox() && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, s.MonthBox());
}

TEST_F(CalendarTest, AScreenReaderHearsTheLabelAndThePartOrTheDate) {
    const struct {
        const char* language;
        const char* label;
        QString grid, month, year;
    } cases[] = {
        {"German", "From:", "Von: 15.01.2001", "Von: Monat", "Von: Jahr"},
        {"German", "To:", "Bis: 15.01.2001", "Bis: Monat", "Bis: Jahr"},
        {"English", "From:", "From: 01/15/2001", "From: Month", "From: Year"},
        {"English", "To:", "To: 01/15/2001", "To: Month", "To: Year"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.label);
        // Built without Make and without SetPosition, since these names depend only on language,
        // label and date.
        selector = std::make_unique<TCalendarClass>();
        selector->SetLanguage(c.language);
        selector->SetLabel(c.label);
        selector->SetSelectedDate(EncodeDate(2001, 1, 15));
        selector->CreateControls(&panel);
        // The label is translated in German, From: to Von: and To: to Bis:, and the date uses the
        // language's format.
        EXPECT_EQ(selector->FrameBox()->accessibleName(), c.grid);
        EXPECT_EQ(selector->MonthBox()->accessibleName(), c.month);
        EXPECT_EQ(selector->YearBox()->accessibleName(), c.year);
    }
    // The date changed by key is announced with the new date.
    guitest::Press(selector->FrameBox(), Qt::Key_Right);
    // The last case left an English To: selector, so the 16th is read in month/day/year order.
    EXPECT_EQ(selector->FrameBox()->accessibleName(), "To: 01/16/2001");
}

// The months speak the window's language whatever the system's locale is.
TEST_F(CalendarTest, MonthsFollowTheWindowsLanguageNotTheSystems) {
    // setDefault changes the locale for the whole process, so the original is saved here and
    // restored after the loops.
    const QLocale system = QLocale();
    for (const QLocale& desktop : {QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::German, QLocale::Germany),
                                   QLocale(QLocale::French, QLocale::France), QLocale::c()}) {
        QLocale::setDefault(desktop);
        for (const auto& [language, months] :
             {std::pair{"German", GermanMonths}, std::pair{"English", EnglishMonths}}) {
            SCOPED_TRACE(desktop.name().toStdString() + " " + language);
            auto& s = Make(EncodeDate(2001, 3, 5), 10, 5, language);
            EXPECT_EQ(s.MonthBox()->Items(), months);
            // Index 2 is March, the month of the date given.
            EXPECT_EQ(s.MonthBox()->Text(), months[2]);
        }
    }
    QLocale::setDefault(system);
}

TEST_F(CalendarTest, YearOutsideTheListStaysAsText) {
    auto& s = Make(EncodeDate(1985, 6, 15));
    EXPECT_EQ(s.YearBox()->Text(), "1985");
    // 1985 is before 1990, so no item matches and the index is -1, while the text and the stored
    // date keep 1985.
    EXPECT_EQ(s.YearBox()->ItemIndex(), -1);
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(1985, 6, 15));
}

TEST_F(CalendarTest, CaptionAndProgramWideSeparatorFollowTheLanguage) {
    struct {
        const char* language;
        const char* caption;
        char separator;
    } cases[] = {{"German", "05.03.2001", '.'},
                 {"English", "03/05/2001", '/'},
                 {"Klingon", "03/05/2001", '/'}};
    for (const auto& c : cases) {
        // The separator is program-wide state. Setting it to '-' first shows that making the
        // selector writes it: '.' for German, and '/' for English and for any other language.
        platform::SetDateSeparator('-');
        auto& s = Make(EncodeDate(2001, 3, 5), 10, 5, c.language);
        EXPECT_EQ(s.FrameBox()->Caption(), c.caption) << c.language;
        EXPECT_EQ(platform::DateSeparator(), c.separator) << c.language;
        // FormatDate puts the current separator where its pattern has slashes, so this format
        // follows the selector's language.
        EXPECT_EQ(platform::FormatDate("dd/mm/yyyy", EncodeDate(2000, 12, 3)),
                  std::string("03") + c.separator + "12" + c.separator + "2000");
    }
}

TEST_F(CalendarTest, EveryCaptionUpdateSetsTheSeparatorAgain) {
    auto& s = Make(EncodeDate(2001, 3, 5));
    platform::SetDateSeparator('/');
    // Clicking day 6 updates the caption, which writes '.' back over the '/' set just before.
    guitest::Click(s.DayPanel(6));
    EXPECT_EQ(platform::DateSeparator(), '.');
}

TEST(CalendarClass, StateBeforeAndWithoutControls) {
    TCalendarClass s;
    // With no date set, the parts read as zero, and no date can be built from them, so
    // GetSelectedDate throws EDateError.
    EXPECT_EQ(s.GetYear(), 0);
    EXPECT_EQ(s.GetMonth(), 0);
    EXPECT_EQ(s.GetDay(), 0);
    EXPECT_THROW(s.GetSelectedDate(), platform::EDateError);

    // The reactions also work before the controls exist.
    s.SetSelectedDate(EncodeDate(2004, 3, 31));
    s.SetMonth(4);
    // 31 March moved to April falls back to the 1st, as it does with the controls.
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2004, 4, 1));
    s.SetDay(30);
    s.SetYear(2005);
    // The day and the year set one after the other give 30 April 2005, since April 2005 has a
    // 30th.
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2005, 4, 30));
}

TEST(CalendarClass, ReleasesItsControlsAndSurvivesItsPanel) {
    QWidget panel;
    {
        TCalendarClass s;
        s.SetSelectedDate(EncodeDate(2001, 1, 1));
        s.CreateControls(&panel);
        EXPECT_EQ(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 31u + 3u + 2u);
    }
    // Leaving the block destroys the selector, which takes all 36 widgets it made off the panel.
    EXPECT_TRUE(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());

    auto owned = std::make_unique<QWidget>();
    TCalendarClass s;
    s.SetSelectedDate(EncodeDate(2001, 1, 1));
    s.CreateControls(owned.get());
    // Destroying the panel destroys the widgets, and the selector notices: FrameBox is null
    // afterwards.
    owned.reset();
    EXPECT_EQ(s.FrameBox(), nullptr);
    s.SetMonth(2); // no controls left to lay out
    // Without controls, the date still follows SetMonth, falling from the 1st to the 1st.
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 2, 1));
}

} // namespace
