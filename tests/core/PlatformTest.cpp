/*
 * Checks DayOfWeek on one encoded date: 1 December 2001 gives 7.
 */
#include "platform/Dates.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

TEST(Dates, Placeholder) { EXPECT_EQ(platform::DayOfWeek(platform::EncodeDate(2001, 12, 1)), 7); }
