/*
 * Checks the Gregorian date helpers on their own: making and splitting dates, weekdays,
 * differences, steps in hours and leap years. Most cases build their dates with EncodeDate, so
 * when its own tests fail, look there before the others.
 */
#include "GregorianDate.h"
#include "ConvertError.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>

using namespace zelvato;
using namespace std::chrono;

namespace {

TEST(EncodeDate, RoundTripsThroughDecodeAtTheEndsOfItsRange) {
    for (const auto& [y, m, d] :
         {std::array{1, 1, 1}, std::array{2000, 2, 29}, std::array{9999, 12, 31}}) {
        EXPECT_EQ(DecodeDate(EncodeDate(y, m, d)), (GregorianYmd{y, m, d}));
    }
    // Compared with a date built by chrono, so that an error shared by encoding and decoding can't
    // hide in the round trip above.
    EXPECT_EQ(EncodeDate(2021, 3, 21), sys_days{year{2021} / 3 / 21});
}

TEST(EncodeDate, RefusesDatesThatDoNotExistOrLieOutsideItsRange) {
    // Years 0 and 10000 lie just outside the range; the other rows break the month, the day or the
    // leap year rule, or all fields at once.
    for (const auto& [y, m, d] :
         {std::array{0, 12, 31}, std::array{10000, 1, 1}, std::array{2001, 2, 29},
          std::array{1900, 2, 29}, std::array{2000, 4, 31}, std::array{2000, 13, 1},
          std::array{2000, 0, 1}, std::array{2000, 1, 0}, std::array{INT_MIN, INT_MIN, INT_MIN},
          std::array{INT_MAX, INT_MAX, INT_MAX}}) {
        EXPECT_THROW((void)EncodeDate(y, m, d), EConvertError) << y << '-' << m << '-' << d;
    }
}

TEST(DayOfTheWeek, CountsFromSundayAsOne) {
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2021, 3, 21)), 1); // Sunday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1979, 2, 11)), 1); // Sunday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2000, 1, 1)), 7);  // Saturday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(1925, 3, 21)), 7); // Saturday
    EXPECT_EQ(DayOfTheWeek(EncodeDate(2028, 3, 19)), 1); // Sunday
}

TEST(DateArithmetic, DifferenceIsAbsoluteAndHoursAdvanceWholeDays) {
    const auto a = EncodeDate(1925, 3, 21);
    const auto b = EncodeDate(2028, 3, 19);
    // One less than the 37620 days from a to b with both ends counted.
    EXPECT_EQ(DaysBetween(a, b), 37619);
    EXPECT_EQ(DaysBetween(b, a), 37619);
    EXPECT_LT(CompareDate(a, b), 0);
    EXPECT_GT(CompareDate(b, a), 0);
    EXPECT_EQ(CompareDate(a, a), 0);
    EXPECT_EQ(IncHour(a, 37619 * 24), b);
    EXPECT_EQ(IncHour(a, 24), EncodeDate(1925, 3, 22));
    // Hours short of a full day are dropped going forward, but one hour back from midnight already
    // falls on the previous day: the result rounds down, not towards zero.
    EXPECT_EQ(IncHour(a, 23), a);
    EXPECT_EQ(IncHour(a, -1), EncodeDate(1925, 3, 20));
}

TEST(IsLeapYear, FollowsTheCenturyRule) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2100));
    EXPECT_FALSE(IsLeapYear(2023));
}

} // namespace
