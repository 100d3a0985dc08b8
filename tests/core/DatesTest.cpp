/*
 * Tests the calendar functions. EncodeDate accepts only real days from year 1 to 9999 and
 * round-trips through DecodeDate. ParseIsoDay reads only the exact yyyy-mm-dd form, DayOfWeek
 * counts Sunday as 1, and day numbers convert back to the same dates over the whole range.
 * FormatDate writes the separator set by SetDateSeparator in place of each slash of its pattern.
 * That separator is program-wide state, so the format test sets it before the calls that depend on
 * it.
 */
#include "platform/Dates.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

using platform::EncodeDate;

namespace {

// One parameter of EncodeDateTest: the date parts and whether they name a real day.
struct DateCase {
    int year, month, day;
    bool valid;
};

class EncodeDateTest : public testing::TestWithParam<DateCase> {};

// A valid case must decode back to exactly its own parts. An invalid one must throw EDateError.
TEST_P(EncodeDateTest, AcceptsRealDatesOnly) {
    const auto& c = GetParam();
    if (c.valid) {
        const auto date = EncodeDate(c.year, c.month, c.day);
        int y, m, d;
        platform::DecodeDate(date, y, m, d);
        EXPECT_EQ(y, c.year);
        EXPECT_EQ(m, c.month);
        EXPECT_EQ(d, c.day);
    } else {
        EXPECT_THROW(EncodeDate(c.year, c.month, c.day), platform::EDateError);
    }
}

// The cases cover the year ends 1 and 9999 and one past each, months 0 and 13, day 0, and the 31st
// of a 30-day month. They also cover the leap rule: 2000 and 2004 have 29 February, while 1900 and
// 2001 do not.
INSTANTIATE_TEST_SUITE_P(Calendar, EncodeDateTest,
                         testing::Values(DateCase{2001, 3, 5, true}, DateCase{1, 1, 1, true},
                                         DateCase{9999, 12, 31, true}, DateCase{0, 1, 1, false},
                                         DateCase{10000, 1, 1, false}, DateCase{2001, 13, 1, false},
                                         DateCase{2001, 0, 1, false}, DateCase{2001, 4, 31, false},
                                         DateCase{2001, 1, 0, false}, DateCase{2001, 2, 29, false},
                                         DateCase{2000, 2, 29, true}, DateCase{1900, 2, 29, false},
                                         DateCase{2004, 2, 29, true}, DateCase{0, 0, 0, false}));

// A nullopt in the table means the parser must return no date. This covers a day that does not
// exist and any deviation from the exact form: a sign, a space, a short field, another separator
// or no separators.
TEST(Dates, IsoDaysAreReadWhenTheyAreRealDaysInTheExactForm) {
    const struct {
        const char* text;
        std::optional<platform::TDate> expected;
    } cases[] = {
        {"2000-02-29", platform::EncodeDate(2000, 2, 29)},
        {"0001-01-01", platform::EncodeDate(1, 1, 1)},
        {"9999-12-31", platform::EncodeDate(9999, 12, 31)},
        {"1900-02-29", std::nullopt}, // no leap year
        {"2001-13-01", std::nullopt},
        {"2001-00-10", std::nullopt},
        {"2001-04-31", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2001-1-01", std::nullopt},
        {"2001-01-1 ", std::nullopt},
        {"+201-01-01", std::nullopt},
        {" 201-01-01", std::nullopt},
        {"2001/01/01", std::nullopt},
        {"20010101", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseIsoDay(c.text), c.expected) << '"' << c.text << '"';
}

// Sunday is 1 and Saturday 7, so 1 December 2001, a Saturday, gives 7 and the next day gives 1.
// The first day of year 1 is checked as well.
TEST(Dates, DayOfWeekStartsOnSunday) {
    EXPECT_EQ(platform::DayOfWeek(EncodeDate(2001, 12, 1)), 7); // Saturday
    EXPECT_EQ(platform::DayOfWeek(EncodeDate(2001, 12, 2)), 1); // Sunday
    EXPECT_EQ(platform::DayOfWeek(EncodeDate(2001, 2, 1)), 5);  // Thursday
    EXPECT_EQ(platform::DayOfWeek(EncodeDate(1904, 1, 1)), 6);  // Friday
    EXPECT_EQ(platform::DayOfWeek(EncodeDate(1, 1, 1)), 2);     // Monday
}

TEST(Dates, DayNumbersRoundTripAcrossTheWholeRange) {
    // Each date, including the first and last of the range and both sides of a leap day, must
    // survive the trip to a day number and back.
    for (auto date : {EncodeDate(1, 1, 1), EncodeDate(1904, 1, 1), EncodeDate(2000, 2, 29),
                      EncodeDate(2000, 3, 1), EncodeDate(9999, 12, 31)})
        EXPECT_EQ(platform::DateFromDayNumber(platform::DayNumber(date)), date);
    // Day numbers are consecutive across the leap day: from 28 February to 1 March 2000 is 2,
    // because 29 February lies between.
    EXPECT_EQ(platform::DayNumber(EncodeDate(2000, 3, 1)) -
                  platform::DayNumber(EncodeDate(2000, 2, 28)),
              2);
    // DateFromDayNumber throws EDateError below the range (-1) and one day past 31 December 9999.
    EXPECT_THROW(platform::DateFromDayNumber(-1), platform::EDateError);
    EXPECT_THROW(platform::DateFromDayNumber(platform::DayNumber(EncodeDate(9999, 12, 31)) + 1),
                 platform::EDateError);
}

TEST(Dates, ComparisonIsByWholeDays) {
    // Dates order by their whole day, across a year end and a month end.
    EXPECT_LT(EncodeDate(2000, 12, 31), EncodeDate(2001, 1, 1));
    EXPECT_LT(EncodeDate(2001, 1, 31), EncodeDate(2001, 2, 1));
    EXPECT_EQ(EncodeDate(2001, 2, 1), EncodeDate(2001, 2, 1));
    // A default-constructed TDate equals 1 January 1990.
    EXPECT_EQ(platform::TDate(), EncodeDate(1990, 1, 1));
}

// Each expectation depends on the separator set just before it. The slashes of the pattern become
// that separator, while the fields follow the pattern's order.
TEST(Dates, FormatUsesTheProgramWideSeparator) {
    const auto date = EncodeDate(2000, 12, 24);
    platform::SetDateSeparator('.');
    EXPECT_EQ(platform::FormatDate("dd/mm/yyyy", date), "24.12.2000");
    platform::SetDateSeparator('/');
    EXPECT_EQ(platform::FormatDate("mm/dd/yyyy", date), "12/24/2000");
    // Years are written with four digits and leading zeros, so year 5 appears as 0005.
    EXPECT_EQ(platform::FormatDate("mm/dd/yyyy", EncodeDate(5, 3, 1)), "03/01/0005");
    platform::SetDateSeparator('-');
    EXPECT_EQ(platform::FormatDate("yyyy/mm/dd", date), "2000-12-24");
}

// Only the count and non-emptiness hold under any locale. The German names are checked only when
// none of LANG, LC_ALL and LC_TIME is set.
TEST(Dates, MonthNamesAreTwelveAndFallBackToGerman) {
    const auto names = platform::LongMonthNames();
    ASSERT_EQ(names.size(), 12u);
    for (const auto& name : names)
        EXPECT_FALSE(name.empty());
    // The test environment runs without a user locale.
    if (!std::getenv("LANG") && !std::getenv("LC_ALL") && !std::getenv("LC_TIME")) {
        EXPECT_EQ(names.front(), "Januar");
        EXPECT_EQ(names.back(), "Dezember");
    }
}

} // namespace
