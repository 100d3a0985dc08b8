#include "Calendar.h"
#include "GuiTestSupport.h"
#include "platform/Dates.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWidget>
#include <memory>

namespace {

using platform::EncodeDate;
using Strings = std::vector<std::string>;

const Strings GermanMonths = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                              "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
const Strings EnglishMonths = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

class CalendarTest : public testing::Test {
protected:
    CalendarTest() {
        panel.resize(377, 177);
        panel.show();
    }

    TCalendarClass& Make(const platform::TDate& date, int left = 10, int top = 5,
                         const std::string& language = "German") {
        selector = std::make_unique<TCalendarClass>();
        selector->SetLanguage(language);
        selector->SetLabel(left < 100 ? "From:" : "To:");
        selector->SetSelectedDate(date);
        selector->SetPosition(left, top);
        selector->CreateControls(&panel);
        return *selector;
    }

    static int VisibleDays(const TCalendarClass& s) {
        int visible = 0;
        for (int day = 1; day <= 31; ++day)
            visible += s.DayPanel(day)->isVisible();
        return visible;
    }

    // Column 1 (Sunday) to 7 and row 1 to 6 of a day button in a selector at left 10, top 5.
    static QPoint Cell(const TCalendarClass& s, int day) {
        const QRect r = s.DayPanel(day)->geometry();
        return {(r.left() - 10 - 14) / 18 + 1, (r.top() - 5 - 18) / 18 + 1};
    }

    guitest::TScripted scripted;
    QWidget panel;
    std::unique_ptr<TCalendarClass> selector;
};

TEST_F(CalendarTest, CreationShowsTheDateWithoutSelectingListItems) {
    auto& s = Make(EncodeDate(2001, 3, 5));
    EXPECT_EQ(s.FrameBox()->Caption(), "05.03.2001");
    EXPECT_EQ(s.MonthBox()->Text(), "März");
    EXPECT_EQ(s.YearBox()->Text(), "2001");
    EXPECT_EQ(s.MonthBox()->ItemIndex(), -1);
    EXPECT_EQ(s.YearBox()->ItemIndex(), -1);
    EXPECT_EQ(s.MonthBox()->Items(), GermanMonths);
    EXPECT_EQ(s.MonthBox()->objectName(), "ComboMonth");
    EXPECT_EQ(s.YearBox()->objectName(), "ComboYear");
    const auto years = s.YearBox()->Items();
    ASSERT_EQ(years.size(), 42u);
    EXPECT_EQ(years.front(), "1990");
    EXPECT_EQ(years.back(), "2031");
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 3, 5));
}

TEST_F(CalendarTest, ControlsSitOnThePanelAtTheirPlaces) {
    auto& s = Make(EncodeDate(1990, 1, 1), 200, 5);
    EXPECT_EQ(s.FrameBox()->geometry(), QRect(200, 5, 164, 160));
    EXPECT_EQ(s.MonthBox()->geometry(), QRect(208, 137, 88, 21));
    EXPECT_EQ(s.YearBox()->geometry(), QRect(301, 137, 54, 21));
    EXPECT_EQ(s.MonthBox()->parentWidget(), &panel);
    EXPECT_EQ(s.DayPanel(1)->parentWidget(), &panel);
    // 1 January 1990 was a Monday.
    EXPECT_EQ(s.DayPanel(1)->geometry(), QRect(200 + 14 + 18, 5 + 18, 17, 17));
}

TEST_F(CalendarTest, ListTopIgnoresTheSelectorsTop) {
    auto& s = Make(EncodeDate(1990, 1, 1), 10, 40);
    EXPECT_EQ(s.MonthBox()->geometry().topLeft(), QPoint(18, 137));
    EXPECT_EQ(s.DayPanel(1)->y(), 40 + 18);
}

TEST_F(CalendarTest, LabelIsShownOnTheFrameBesideTheDateWithoutMovingAnything) {
    auto& s = Make(EncodeDate(2001, 12, 31), 200, 5);
    EXPECT_EQ(s.FrameBox()->SideCaption(), "To:");
    EXPECT_EQ(s.FrameBox()->Caption(), "31.12.2001");
    // Both captions fit on the top edge with room between them, in German and in English.
    const QFontMetrics metrics(s.FrameBox()->font());
    for (const char* date : {"31.12.2001", "12/31/2001"})
        EXPECT_LT(8 + metrics.horizontalAdvance(date) + 12 + metrics.horizontalAdvance("From:") + 8,
                  s.FrameBox()->width());
    EXPECT_EQ(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 31u + 3u);
}

TEST_F(CalendarTest, PickingAShorterMonthFallsBackToTheFirst) {
    auto& s = Make(EncodeDate(2001, 1, 31));
    guitest::PickFromList(s.MonthBox(), 1); // February
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 2, 1));
    EXPECT_EQ(s.FrameBox()->Caption(), "01.02.2001");
    EXPECT_EQ(VisibleDays(s), 28);
    EXPECT_FALSE(s.DayPanel(29)->isVisible());
    EXPECT_EQ(Cell(s, 1), QPoint(5, 1));  // Thursday, first row
    EXPECT_EQ(Cell(s, 28), QPoint(4, 5)); // Wednesday, fifth row
}

TEST_F(CalendarTest, PickingAYearWithoutTheLeapDayFallsBackToTheFirst) {
    auto& s = Make(EncodeDate(2000, 2, 29));
    EXPECT_EQ(VisibleDays(s), 29);
    guitest::PickFromList(s.YearBox(), 2001 - 1990);
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 2, 1));
    EXPECT_EQ(VisibleDays(s), 28);
}

TEST_F(CalendarTest, PickingAMonthThatHasTheDayKeepsIt) {
    auto& s = Make(EncodeDate(2001, 4, 30));
    guitest::PickFromList(s.MonthBox(), 4); // May
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 5, 30));
    EXPECT_EQ(s.FrameBox()->Caption(), "30.05.2001");
}

TEST_F(CalendarTest, DecemberTwoThousandOneUsesSixRows) {
    auto& s = Make(EncodeDate(2001, 12, 1));
    EXPECT_EQ(VisibleDays(s), 31);
    EXPECT_EQ(Cell(s, 1), QPoint(7, 1)); // Saturday
    EXPECT_EQ(Cell(s, 2), QPoint(1, 2));
    EXPECT_EQ(Cell(s, 30), QPoint(1, 6));
    EXPECT_EQ(Cell(s, 31), QPoint(2, 6));
}

TEST_F(CalendarTest, ClickingADayChangesOnlyTheDayAndTheCaption) {
    auto& s = Make(EncodeDate(2001, 12, 1));
    QRect places[31];
    for (int day = 1; day <= 31; ++day)
        places[day - 1] = s.DayPanel(day)->geometry();

    guitest::Click(s.DayPanel(15));
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 12, 15));
    EXPECT_EQ(s.FrameBox()->Caption(), "15.12.2001");
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(s.DayPanel(day)->geometry(), places[day - 1]) << day;
    EXPECT_EQ(s.MonthBox()->ItemIndex(), -1);
}

TEST_F(CalendarTest, TypedYearWithNoItemSelectedChangesNothing) {
    auto& s = Make(EncodeDate(2001, 1, 31));
    guitest::PickFromList(s.YearBox(), 2000 - 1990);
    ASSERT_EQ(s.GetSelectedDate(), EncodeDate(2000, 1, 31));

    s.YearBox()->lineEdit()->selectAll();
    guitest::Type(s.YearBox(), "1995");
    EXPECT_EQ(s.YearBox()->ItemIndex(), -1);
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2000, 1, 31));
    EXPECT_EQ(s.FrameBox()->Caption(), "31.01.2000");
    EXPECT_TRUE(scripted.messages.Log().empty());
}

// The months speak the window's language whatever the system's locale is.
TEST_F(CalendarTest, MonthsFollowTheWindowsLanguageNotTheSystems) {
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
            EXPECT_EQ(s.MonthBox()->Text(), months[2]);
        }
    }
    QLocale::setDefault(system);
}

TEST_F(CalendarTest, TypedTextChangesNothingWhenTheEditingEnds) {
    // Typed into either list, a text equal to an item is still no pick, whether the editing ends
    // with Enter or by leaving the box.
    const std::string february = GermanMonths[1];
    const struct {
        const char* what;
        bool month;
        QString text;
        bool enter;
    } cases[] = {
        {"month, Enter", true, QString::fromStdString(february), true},
        {"month, leaving", true, QString::fromStdString(february), false},
        {"year, Enter", false, QStringLiteral("1995"), true},
        {"year, leaving", false, QStringLiteral("1995"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& s = Make(EncodeDate(2001, 1, 31));
        QWidget elsewhere(&panel);
        elsewhere.setFocusPolicy(Qt::StrongFocus);
        elsewhere.show();
        forms::TComboBox* box = c.month ? s.MonthBox() : s.YearBox();
        box->setFocus();
        box->lineEdit()->selectAll();
        guitest::Type(box, c.text);
        if (c.enter) {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box->lineEdit(), &enter);
        } else {
            elsewhere.setFocus();
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(box->lineEdit(), &out);
        }
        EXPECT_EQ(box->Text(), c.text.toStdString());
        EXPECT_EQ(box->ItemIndex(), -1);
        EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 1, 31));
        EXPECT_EQ(s.FrameBox()->Caption(), "31.01.2001");
        EXPECT_EQ(VisibleDays(s), 31);
    }
    EXPECT_TRUE(scripted.messages.Log().empty());
}

TEST_F(CalendarTest, YearOutsideTheListStaysAsText) {
    auto& s = Make(EncodeDate(1985, 6, 15));
    EXPECT_EQ(s.YearBox()->Text(), "1985");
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
        platform::SetDateSeparator('-');
        auto& s = Make(EncodeDate(2001, 3, 5), 10, 5, c.language);
        EXPECT_EQ(s.FrameBox()->Caption(), c.caption) << c.language;
        EXPECT_EQ(platform::DateSeparator(), c.separator) << c.language;
        EXPECT_EQ(platform::FormatDate("dd/mm/yyyy", EncodeDate(2000, 12, 3)),
                  std::string("03") + c.separator + "12" + c.separator + "2000");
    }
}

TEST_F(CalendarTest, EveryCaptionUpdateSetsTheSeparatorAgain) {
    auto& s = Make(EncodeDate(2001, 3, 5));
    platform::SetDateSeparator('/');
    guitest::Click(s.DayPanel(6));
    EXPECT_EQ(platform::DateSeparator(), '.');
}

TEST(CalendarClass, StateBeforeAndWithoutControls) {
    TCalendarClass s;
    EXPECT_EQ(s.GetYear(), 0);
    EXPECT_EQ(s.GetMonth(), 0);
    EXPECT_EQ(s.GetDay(), 0);
    EXPECT_THROW(s.GetSelectedDate(), platform::EDateError);

    // The reactions also work before the controls exist.
    s.SetSelectedDate(EncodeDate(2004, 3, 31));
    s.SetMonth(4);
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2004, 4, 1));
    s.SetDay(30);
    s.SetYear(2005);
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2005, 4, 30));
}

TEST(CalendarClass, ReleasesItsControlsAndSurvivesItsPanel) {
    QWidget panel;
    {
        TCalendarClass s;
        s.SetSelectedDate(EncodeDate(2001, 1, 1));
        s.CreateControls(&panel);
        EXPECT_EQ(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 31u + 3u);
    }
    EXPECT_TRUE(panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty());

    auto owned = std::make_unique<QWidget>();
    TCalendarClass s;
    s.SetSelectedDate(EncodeDate(2001, 1, 1));
    s.CreateControls(owned.get());
    owned.reset();
    EXPECT_EQ(s.FrameBox(), nullptr);
    s.SetMonth(2); // no controls left to lay out
    EXPECT_EQ(s.GetSelectedDate(), EncodeDate(2001, 2, 1));
}

} // namespace
