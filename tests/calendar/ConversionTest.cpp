/*
 * Tests the conversion between Solar Hijri and Gregorian dates, both for the days accepted and for
 * the message given on refusal. Fixed pairs of dates pin the two routines to known answers, then a
 * walk over the whole window compares them with a day counter that uses month lengths alone.
 * Tables of bad input check single refusals. A grid of boundary values then runs against a model
 * of each routine's checks, where the first check that fails decides the message. The leap year
 * list feeds both the day counter and the model, so an error in it would show up in several tests
 * at once.
 */
#include "ConvertError.h"
#include "ExpectedTexts.h"
#include "SolarHijri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace zelvato {
// Found by argument lookup, so failures print dates readably.
std::ostream& operator<<(std::ostream& os, const TSolarHijriDate& d) {
    return os << d.Year << '-' << d.Month << '-' << d.Day;
}
std::ostream& operator<<(std::ostream& os, const GregorianYmd& d) {
    return os << d.Year << '-' << d.Month << '-' << d.Day;
}
} // namespace zelvato

using namespace zelvato;
using namespace std::chrono;

namespace {

// ---- Known dates, both ways --------------------------------------------------------------

struct Anchor {
    year_month_day gregorian;
    TSolarHijriDate solarHijri;
};

// Most entries sit on either side of a boundary: 1399-12-30 and 1400-01-01 are 20 and 21 March
// 2021, and 1400-06-31 and 1400-07-01 are the change from 31-day to 30-day months. An engine that
// is one day off after a leap year fails at the entry that follows it.
constexpr Anchor kAnchors[] = {
    {year{1925} / 3 / 21, {1304, 1, 1}},   // first day of the window
    {year{1926} / 3 / 21, {1304, 12, 30}}, // 1304 is leap
    {year{1926} / 3 / 22, {1305, 1, 1}},    {year{1979} / 2 / 11, {1357, 11, 22}},
    {year{1999} / 12 / 31, {1378, 10, 10}}, {year{2000} / 2 / 29, {1378, 12, 10}},
    {year{2020} / 3 / 20, {1399, 1, 1}},    {year{2021} / 3 / 20, {1399, 12, 30}},
    {year{2021} / 3 / 21, {1400, 1, 1}},    {year{2021} / 9 / 22, {1400, 6, 31}},
    {year{2021} / 9 / 23, {1400, 7, 1}},    {year{2024} / 3 / 20, {1403, 1, 1}},
    {year{2025} / 3 / 20, {1403, 12, 30}},  {year{2025} / 3 / 21, {1404, 1, 1}},
    {year{2028} / 3 / 19, {1406, 12, 29}}, // last day of the window
};

class AnchorTest : public testing::TestWithParam<Anchor> {};

// Each direction is compared with the table and not with the other direction's result, so an error
// that cancels out in a round trip still shows.
TEST_P(AnchorTest, ConvertsBothWays) {
    const Anchor& a = GetParam();
    const auto g = a.gregorian;
    // The chrono types convert to numbers only explicitly, and month and day only to unsigned,
    // hence the second cast to the signed type the routines take.
    const auto y = static_cast<int>(g.year());
    const auto m = static_cast<std::int32_t>(unsigned{g.month()});
    const auto d = static_cast<std::int32_t>(unsigned{g.day()});

    EXPECT_EQ(ConvertGregorianToSolarHijri(y, m, d), a.solarHijri);
    EXPECT_EQ(ConvertSolarHijriToGregorian(a.solarHijri.Year, a.solarHijri.Month, a.solarHijri.Day),
              sys_days{g});
}

INSTANTIATE_TEST_SUITE_P(KnownDates, AnchorTest, testing::ValuesIn(kAnchors));

// ---- Every day of the window ---------------------------------------------------------------

constexpr std::array<int, 25> kOfficialLeapYears = {
    1304, 1309, 1313, 1317, 1321, 1325, 1329, 1333, 1337, 1342, 1346, 1350, 1354,
    1358, 1362, 1366, 1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399, 1403};

// The day after d, counted with month lengths alone: an oracle that shares nothing with the
// engine's tables.
TSolarHijriDate NextDay(TSolarHijriDate d) {
    // Looks the year up in the list above instead of asking IsSolarHijriLeap, which is itself
    // under test.
    const bool leap = std::find(kOfficialLeapYears.begin(), kOfficialLeapYears.end(), d.Year) !=
                      kOfficialLeapYears.end();
    // Months 1 to 6 have 31 days, 7 to 11 have 30, and month 12 has 30 in a leap year, else 29.
    // From 1399-12-29 the length is 30, so the next day is 1399-12-30; from there the day is not
    // below the length and the month not below 12, which gives 1400-01-01.
    const int length = d.Month <= 6 ? 31 : d.Month <= 11 ? 30 : leap ? 30 : 29;
    if (d.Day < length)
        return {d.Year, d.Month, d.Day + 1};
    if (d.Month < 12)
        return {d.Year, d.Month + 1, 1};
    return {d.Year + 1, 1, 1};
}

// Walks the Gregorian days one by one and expects the Solar Hijri date to advance by exactly one
// day each time, with no day skipped or repeated, and each date to convert back to the day it came
// from.
TEST(WholeWindow, EveryDayConvertsToTheNextSolarHijriDayAndBack) {
    TSolarHijriDate expected{1304, 1, 1};
    int count = 0;
    // Both ends are included. The first pass also ties SolarHijriEpoch to 1304-01-01, since that
    // is where the expected date starts.
    for (sys_days day = SolarHijriEpoch; day <= GregorianUpperLimit; day += days{1}) {
        const year_month_day g{day};
        const TSolarHijriDate sh = ConvertGregorianToSolarHijri(
            static_cast<int>(g.year()), static_cast<std::int32_t>(unsigned{g.month()}),
            static_cast<std::int32_t>(unsigned{g.day()}));
        // ASSERT ends the test at the first wrong day; otherwise one slip would be reported again
        // for thousands of days after it. The number printed counts days from 1 January 1970.
        ASSERT_EQ(sh, expected) << "on " << day.time_since_epoch().count();
        ASSERT_EQ(ConvertSolarHijriToGregorian(sh.Year, sh.Month, sh.Day), day) << sh;
        // Past the assertions sh equals the expected date, so stepping from either gives the same
        // result.
        expected = NextDay(sh);
        ++count;
    }
    // 1304 to 1406 are 103 years: 103 * 365 = 37595, and 25 leap days make 37620. Without the
    // count, a window whose limits had moved closer together could pass unnoticed.
    EXPECT_EQ(count, 37620);
    // The loop leaves the day after the last one converted, so this proves that the window ends on
    // 1406-12-29.
    EXPECT_EQ(expected, (TSolarHijriDate{1407, 1, 1}));
}

TEST(LeapYears, ExactlyTheOfficialSetAndNothingOutsideIt) {
    for (const int y : kOfficialLeapYears)
        EXPECT_TRUE(IsSolarHijriLeap(y)) << y;
    // The 25 listed years lie in this range and have just been found leap, so a total of 25 leaves
    // no room for another one.
    int count = 0;
    for (int y = 1000; y <= 2000; ++y)
        count += IsSolarHijriLeap(y) ? 1 : 0;
    EXPECT_EQ(count, 25);
    // Years outside the window must answer false, not follow some leap rule carried on past it,
    // and the extreme integers must do so too. 1404 to 1406 are common years inside the window.
    for (const int y : {INT_MIN, -1, 0, 1299, 1300, 1404, 1405, 1406, 1407, 1408, INT_MAX})
        EXPECT_FALSE(IsSolarHijriLeap(y)) << y;
}

TEST(LeapYears, ThirtiethOfEsfandExistsOnlyInLeapYears) {
    for (int y = FirstSolarHijriYear; y <= LastSolarHijriYear; ++y) {
        if (IsSolarHijriLeap(y)) {
            EXPECT_NO_THROW((void)ConvertSolarHijriToGregorian(y, 12, 30)) << y;
        } else {
            // Accepting the date and refusing it with the wrong message are separate failures. An
            // exception of another type is not caught here and fails the test through the
            // framework.
            try {
                (void)ConvertSolarHijriToGregorian(y, 12, 30);
                ADD_FAILURE() << y << "-12-30 was accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), expected::NotLeapMessage) << y;
            }
        }
    }
}

// ---- Refusals and the order of the checks --------------------------------------------------

struct Refusal {
    const char* name;
    std::int32_t year, month, day;
    // A view that owns nothing: the text it refers to must outlive the table.
    std::u16string_view message;
};

// The framework prints a parameter through this operator, so a failing case is reported by its
// name and not as raw bytes.
std::ostream& operator<<(std::ostream& os, const Refusal& r) {
    return os << r.name;
}

// Runs the conversion and turns its outcome into a text that can be compared. Only EConvertError
// is caught; any other exception goes on to the framework and fails the test.
std::u16string MessageOf(auto&& convert) {
    try {
        convert();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    // Stands for success, so it must never equal a real message.
    return u"(no error)";
}

// Many cases break several rules at once to show which check comes first. For 1500-1-0 both the
// day and the upper year are wrong, and the day's message is expected; for 1500-13-5 the year's
// message comes before the month's.
const Refusal kSolarHijriRefusals[] = {
    {"before the window", 1303, 12, 29, expected::SolarHijriBeforeMessage},
    {"after the window", 1407, 1, 1, expected::SolarHijriAfterMessage},
    {"30 Esfand of a common year", 1406, 12, 30, expected::NotLeapMessage},
    {"30 Esfand 1402", 1402, 12, 30, expected::NotLeapMessage},
    {"31st of a 30-day month", 1400, 7, 31, expected::DayMessage},
    {"day 32", 1400, 1, 32, expected::DayMessage},
    {"month 13", 1400, 13, 1, expected::MonthMessage},
    {"month 0", 1400, 0, 1, expected::MonthMessage},
    {"year checked before all else", 1200, 0, 0, expected::SolarHijriBeforeMessage},
    {"day below 1 before the upper year", 1500, 1, 0, expected::DayMessage},
    {"day below 1 before month below 1", 1400, 0, 0, expected::DayMessage},
    {"upper year before month above 12", 1500, 13, 5, expected::SolarHijriAfterMessage},
    {"month above 12 before day above 31", 1400, 13, 40, expected::MonthMessage},
    {"lowest integers", INT_MIN, INT_MIN, INT_MIN, expected::SolarHijriBeforeMessage},
    {"highest integers", INT_MAX, INT_MAX, INT_MAX, expected::SolarHijriAfterMessage},
};

// A suite of its own, although the Gregorian one takes the same parameter type: each is
// instantiated with its own table and calls its own routine.
class SolarHijriRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(SolarHijriRefusalTest, GivesTheFirstFailedChecksMessage) {
    const Refusal& r = GetParam();
    EXPECT_EQ(MessageOf([&] { (void)ConvertSolarHijriToGregorian(r.year, r.month, r.day); }),
              r.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolarHijriRefusalTest, testing::ValuesIn(kSolarHijriRefusals));

// The order differs from the Solar Hijri routine's: here month 0 is reported before day 0, there
// day 0 before month 0. February has two messages: day 30 is a bad day in any year, while day 29
// of a common year gets the leap year message.
const Refusal kGregorianRefusals[] = {
    {"day before the window", 1925, 3, 20, expected::GregorianBeforeMessage},
    {"year 1", 1, 1, 1, expected::GregorianBeforeMessage},
    {"day after the window", 2028, 3, 20, expected::GregorianAfterMessage},
    {"year 9999", 9999, 12, 31, expected::GregorianAfterMessage},
    {"year 0 first", 0, 0, 0, expected::YearMessage},
    {"month 0 before day 0", 2000, 0, 0, expected::MonthMessage},
    {"day 0 before month 13", 2000, 13, 0, expected::DayMessage},
    {"month 13 before day 40", 2000, 13, 40, expected::MonthMessage},
    {"31 April", 2000, 4, 31, expected::DayMessage},
    {"30 February of a leap year", 2000, 2, 30, expected::DayMessage},
    {"29 February 2001", 2001, 2, 29, expected::NotLeapMessage},
    {"29 February 1900", 1900, 2, 29, expected::NotLeapMessage},
    {"29 February 2100", 2100, 2, 29, expected::NotLeapMessage},
    {"lowest integers", INT_MIN, INT_MIN, INT_MIN, expected::YearMessage},
};

class GregorianRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(GregorianRefusalTest, GivesTheFirstFailedChecksMessage) {
    const Refusal& r = GetParam();
    EXPECT_EQ(MessageOf([&] { (void)ConvertGregorianToSolarHijri(r.year, r.month, r.day); }),
              r.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, GregorianRefusalTest, testing::ValuesIn(kGregorianRefusals));

// ---- Month lengths: each month's last day converts, the day after it is refused ---------

struct MonthEnd {
    const char* name;
    std::int32_t year, month, lastDay;
    // Usually the day message, but the leap year message where the day after exists in leap years
    // only: 29 February 2001 and 30 Esfand 1400.
    std::u16string_view dayAfterMessage;
};

std::ostream& operator<<(std::ostream& os, const MonthEnd& m) {
    return os << m.name;
}

// 2001 is a common year, 2000 a leap year; the lengths are those of the calendar.
const MonthEnd kGregorianMonthEnds[] = {
    {"January", 2001, 1, 31, expected::DayMessage},
    {"February, common year", 2001, 2, 28, expected::NotLeapMessage},
    {"February, leap year", 2000, 2, 29, expected::DayMessage},
    {"March", 2001, 3, 31, expected::DayMessage},
    {"April", 2001, 4, 30, expected::DayMessage},
    {"May", 2001, 5, 31, expected::DayMessage},
    {"June", 2001, 6, 30, expected::DayMessage},
    {"July", 2001, 7, 31, expected::DayMessage},
    {"August", 2001, 8, 31, expected::DayMessage},
    {"September", 2001, 9, 30, expected::DayMessage},
    {"October", 2001, 10, 31, expected::DayMessage},
    {"November", 2001, 11, 30, expected::DayMessage},
    {"December", 2001, 12, 31, expected::DayMessage},
};

class GregorianMonthEndTest : public testing::TestWithParam<MonthEnd> {};

TEST_P(GregorianMonthEndTest, LastDayConvertsAndTheNextIsRefused) {
    const MonthEnd& m = GetParam();
    const TSolarHijriDate solarHijri = ConvertGregorianToSolarHijri(m.year, m.month, m.lastDay);
    // A round trip shows that the last day is accepted and keeps its identity; which Solar Hijri
    // date it maps to is the business of the known dates and the whole-window test.
    EXPECT_EQ(
        DecodeDate(ConvertSolarHijriToGregorian(solarHijri.Year, solarHijri.Month, solarHijri.Day)),
        (GregorianYmd{m.year, m.month, m.lastDay}));
    EXPECT_EQ(
        MessageOf([&] { (void)ConvertGregorianToSolarHijri(m.year, m.month, m.lastDay + 1); }),
        m.dayAfterMessage);
}

INSTANTIATE_TEST_SUITE_P(EveryMonth, GregorianMonthEndTest, testing::ValuesIn(kGregorianMonthEnds));

// 1400 is a common year, 1399 a leap year: six months of 31 days, five of 30, Esfand 29 or 30.
const MonthEnd kSolarHijriMonthEnds[] = {
    {"Farvardin", 1400, 1, 31, expected::DayMessage},
    {"Ordibehesht", 1400, 2, 31, expected::DayMessage},
    {"Khordad", 1400, 3, 31, expected::DayMessage},
    {"Tir", 1400, 4, 31, expected::DayMessage},
    {"Mordad", 1400, 5, 31, expected::DayMessage},
    {"Shahrivar", 1400, 6, 31, expected::DayMessage},
    {"Mehr", 1400, 7, 30, expected::DayMessage},
    {"Aban", 1400, 8, 30, expected::DayMessage},
    {"Azar", 1400, 9, 30, expected::DayMessage},
    {"Dey", 1400, 10, 30, expected::DayMessage},
    {"Bahman", 1400, 11, 30, expected::DayMessage},
    {"Esfand, common year", 1400, 12, 29, expected::NotLeapMessage},
    {"Esfand, leap year", 1399, 12, 30, expected::DayMessage},
};

class SolarHijriMonthEndTest : public testing::TestWithParam<MonthEnd> {};

TEST_P(SolarHijriMonthEndTest, LastDayConvertsAndTheNextIsRefused) {
    const MonthEnd& m = GetParam();
    const GregorianYmd gregorian =
        DecodeDate(ConvertSolarHijriToGregorian(m.year, m.month, m.lastDay));
    // The same round trip from the other side: through the Gregorian date and back to the month's
    // last day.
    EXPECT_EQ(ConvertGregorianToSolarHijri(gregorian.Year, gregorian.Month, gregorian.Day),
              (TSolarHijriDate{m.year, m.month, m.lastDay}));
    EXPECT_EQ(
        MessageOf([&] { (void)ConvertSolarHijriToGregorian(m.year, m.month, m.lastDay + 1); }),
        m.dayAfterMessage);
}

INSTANTIATE_TEST_SUITE_P(EveryMonth, SolarHijriMonthEndTest,
                         testing::ValuesIn(kSolarHijriMonthEnds));

// The accepted counterpart of the 29 February refusals: 2000 is divisible by 400, so it is leap
// where 1900 and 2100 are not.
TEST(GregorianRefusals, TwentyNinthOfFebruaryInALeapYearIsAccepted) {
    EXPECT_EQ(ConvertGregorianToSolarHijri(2000, 2, 29), (TSolarHijriDate{1378, 12, 10}));
}

// Such a year must be refused with a message that is none of the routine's own, and in particular
// not the one for dates after the window, although these dates are after it too.
TEST(GregorianRefusals, YearsPastTheDateLibrarysRangeGiveItsOwnMessage) {
    const std::u16string systemMessages[] = {std::u16string(expected::DayMessage),
                                             std::u16string(expected::MonthMessage),
                                             std::u16string(expected::YearMessage),
                                             std::u16string(expected::NotLeapMessage),
                                             std::u16string(expected::GregorianBeforeMessage),
                                             std::u16string(expected::GregorianAfterMessage)};
    // 10000 is a Gregorian leap year, so 29 February passes the engine's own checks too.
    for (const auto& [y, m, d] :
         {std::array{10000, 1, 1}, std::array{10000, 2, 29}, std::array{INT_MAX, 12, 31}}) {
        const std::u16string message =
            MessageOf([&] { (void)ConvertGregorianToSolarHijri(y, m, d); });
        EXPECT_NE(message, u"(no error)") << y;
        EXPECT_FALSE(message.empty()) << y;
        EXPECT_EQ(std::count(std::begin(systemMessages), std::end(systemMessages), message), 0)
            << y;
    }
    // Persian, then English, as every other refusal is.
    EXPECT_EQ(MessageOf([] { (void)ConvertGregorianToSolarHijri(10000, 1, 1); }),
              expected::YearTenThousandMessage);
}

// ---- The order of the checks, over a grid of boundary values ----------------------------------

// One check of a routine, as the routine makes them: in order, the first that fails decides the
// message. An empty message stands for the date library's own.
struct Check {
    const char* name;
    // A plain function pointer, so the lambdas in the tables must capture nothing. It must cope
    // with any three integers, because the grid test calls every check even when an earlier one
    // has failed.
    bool (*fails)(std::int32_t year, std::int32_t month, std::int32_t day);
    std::u16string_view message;
};

// Reads the test's own list, so the model of the checks does not lean on the engine's leap year
// function.
bool IsOfficialLeapYear(std::int32_t y) {
    return std::find(kOfficialLeapYears.begin(), kOfficialLeapYears.end(), y) !=
           kOfficialLeapYears.end();
}

// The order of the entries is what is being tested, and the pairs in kSolarHijriExclusive refer to
// them by position: moving or inserting an entry means renumbering those pairs.
const Check kSolarHijriChecks[] = {
    {"year below 1304", [](auto y, auto, auto) { return y < 1304; },
     expected::SolarHijriBeforeMessage},
    {"day below 1", [](auto, auto, auto d) { return d < 1; }, expected::DayMessage},
    {"month below 1", [](auto, auto m, auto) { return m < 1; }, expected::MonthMessage},
    {"year above 1406", [](auto y, auto, auto) { return y > 1406; },
     expected::SolarHijriAfterMessage},
    {"month above 12", [](auto, auto m, auto) { return m > 12; }, expected::MonthMessage},
    {"day above 31", [](auto, auto, auto d) { return d > 31; }, expected::DayMessage},
    {"day 31 after month 6", [](auto, auto m, auto d) { return m > 6 && d > 30; },
     expected::DayMessage},
    {"30 Esfand of a common year",
     [](auto y, auto m, auto d) { return !IsOfficialLeapYear(y) && m == 12 && d > 29; },
     expected::NotLeapMessage},
};

bool IsGregorianLeapYear(std::int32_t y) {
    // 1900 is divisible by 100 but not by 400, so common; 2000 is divisible by 400, so leap. Only
    // remainders of zero are tested, so negative years do no harm.
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// Compares dates as (year, month, day) tuples, with no date library.
int Compare(std::int32_t y, std::int32_t m, std::int32_t d, std::array<std::int32_t, 3> other) {
    // Arrays compare element by element from the front, so the year decides first. Nothing is
    // subtracted, so INT_MIN and INT_MAX cannot overflow, and the date need not exist.
    const std::array<std::int32_t, 3> date{y, m, d};
    return date < other ? -1 : date > other ? 1 : 0;
}

// Positions count here as well, for kGregorianExclusive. The date library's limit stands before
// the window's limits, so year 10000 expects the library's message although it is also past 19
// March 2028.
const Check kGregorianChecks[] = {
    {"year below 1", [](auto y, auto, auto) { return y < 1; }, expected::YearMessage},
    {"month below 1", [](auto, auto m, auto) { return m < 1; }, expected::MonthMessage},
    {"day below 1", [](auto, auto, auto d) { return d < 1; }, expected::DayMessage},
    {"month above 12", [](auto, auto m, auto) { return m > 12; }, expected::MonthMessage},
    {"day past the longest month",
     [](auto, auto m, auto d) {
         // February counts 29 days whatever the year, which leaves 29 February of a common year to
         // the next check and its own message.
         constexpr std::int32_t longest[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
         // The month is tested before it is used as an index: the grid also passes 0, 13 and the
         // extreme integers, which would read outside the array.
         return m >= 1 && m <= 12 && d > longest[m - 1];
     },
     expected::DayMessage},
    {"29 February of a common year",
     [](auto y, auto m, auto d) { return !IsGregorianLeapYear(y) && m == 2 && d > 28; },
     expected::NotLeapMessage},
    {"year past the date library", [](auto y, auto, auto) { return y > 9999; }, u""},
    {"before 21 March 1925",
     [](auto y, auto m, auto d) {
         return Compare(y, m, d, {1925, 3, 21}) < 0;
     },
     expected::GregorianBeforeMessage},
    {"after 19 March 2028",
     [](auto y, auto m, auto d) {
         return Compare(y, m, d, {2028, 3, 19}) > 0;
     },
     expected::GregorianAfterMessage},
};

// Every year is combined with every month and every day, so one added value adds a whole layer of
// points.
struct Grid {
    std::vector<std::int32_t> years, months, days;
};

// Values on both sides of each limit, with 1402 as a common and 1403 as a leap year, so that 30
// Esfand is seen both refused and accepted.
const Grid kSolarHijriGrid = {{INT_MIN, 0, 1303, 1304, 1402, 1403, 1406, 1407, INT_MAX},
                              {INT_MIN, 0, 1, 6, 7, 12, 13, INT_MAX},
                              {INT_MIN, 0, 1, 29, 30, 31, 32, INT_MAX}};

const Grid kGregorianGrid = {
    {INT_MIN, -1, 0, 1, 1900, 1925, 2000, 2001, 2028, 9999, 10000, 10001, INT_MAX},
    {INT_MIN, 0, 1, 2, 3, 4, 12, 13, INT_MAX},
    {INT_MIN, 0, 1, 19, 20, 21, 28, 29, 30, 31, 32, INT_MAX}};

// Pairs of checks that no input fails together, each with the reason; every other pair must be
// failed together by some point of the grid, so that the grid shows which of the two comes first.
struct Exclusive {
    // The smaller number comes first: the grid test looks only at pairs in that order, so a
    // reversed pair would never match.
    int first, second; // 1-based, in the routine's order
    const char* why;
};

// For example, {2, 6} is a day below 1 and above 31 at once, and {5, 8} a month above 12 that is
// also 12.
const Exclusive kSolarHijriExclusive[] = {
    {1, 4, "year"},  {2, 6, "day"},   {2, 7, "day"},   {2, 8, "day"},
    {3, 5, "month"}, {3, 7, "month"}, {3, 8, "month"}, {5, 8, "month"},
};

const Exclusive kGregorianExclusive[] = {
    {1, 7, "year"},  {1, 9, "year"},  {7, 8, "year"},  {8, 9, "date"},
    {2, 4, "month"}, {2, 5, "month"}, {2, 6, "month"}, {4, 5, "month"},
    {4, 6, "month"}, {3, 5, "day"},   {3, 6, "day"},
};

// Compares a routine with its table of checks at every grid point, then verifies that the grid was
// rich enough to tell the order of any two checks. The tables are taken by reference to array, so
// their sizes N and E are deduced.
template <std::size_t N, std::size_t E>
void ExpectTheFirstFailedCheckDecides(const char* routine, const Check (&checks)[N],
                                      const Exclusive (&exclusive)[E], const Grid& grid,
                                      auto convert) {
    // Only entries with i < j are used; each records whether some point so far failed both checks.
    std::array<std::array<bool, N>, N> failedTogether{};
    for (const std::int32_t y : grid.years) {
        for (const std::int32_t m : grid.months) {
            for (const std::int32_t d : grid.days) {
                // Null after the loop means that no check fails, so the conversion must succeed.
                const Check* first = nullptr;
                std::array<bool, N> failed{};
                // Goes on past the first failure, because the pairs need every check that fails.
                // Solar Hijri 1407-13-0 fails checks 2, 4 and 5: the message must be that of check
                // 2, and the pairs 2/4, 2/5 and 4/5 are recorded.
                for (std::size_t i = 0; i < N; ++i) {
                    failed[i] = checks[i].fails(y, m, d);
                    if (failed[i] && !first)
                        first = &checks[i];
                }
                for (std::size_t i = 0; i < N; ++i)
                    for (std::size_t j = i + 1; j < N; ++j)
                        failedTogether[i][j] = failedTogether[i][j] || (failed[i] && failed[j]);

                const std::u16string message = MessageOf([&] { convert(y, m, d); });
                const std::string where = std::string(routine) + " " + std::to_string(y) + "-" +
                                          std::to_string(m) + "-" + std::to_string(d);
                if (!first) {
                    EXPECT_EQ(message, u"(no error)") << where;
                } else if (first->message.empty()) {
                    // The date library's own message: one of none of the routine's.
                    EXPECT_NE(message, u"(no error)") << where << ": " << first->name;
                    // The table includes the entry with the empty message, so this also demands
                    // that the library's message is not empty.
                    for (const Check& check : checks)
                        EXPECT_NE(message, check.message) << where << ": " << first->name;
                } else {
                    EXPECT_EQ(message, first->message) << where << ": " << first->name;
                }
            }
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            // The listed pairs count from 1, the loops from 0.
            const bool isExclusive =
                std::any_of(std::begin(exclusive), std::end(exclusive), [&](const Exclusive& e) {
                    return e.first == static_cast<int>(i + 1) &&
                           e.second == static_cast<int>(j + 1);
                });
            // Works both ways. A pair not listed that no point fails together means the grid
            // cannot show its order and needs another value; a listed pair that does fail together
            // is not exclusive after all.
            EXPECT_EQ(failedTogether[i][j], !isExclusive)
                << routine << ": " << checks[i].name << " / " << checks[j].name;
        }
    }
}

TEST(OrderOfTheChecks, TheFirstFailedCheckDecidesTheMessageInBothRoutines) {
    ExpectTheFirstFailedCheckDecides(
        "Solar Hijri", kSolarHijriChecks, kSolarHijriExclusive, kSolarHijriGrid,
        [](auto y, auto m, auto d) { (void)ConvertSolarHijriToGregorian(y, m, d); });
    ExpectTheFirstFailedCheckDecides(
        "Gregorian", kGregorianChecks, kGregorianExclusive, kGregorianGrid,
        [](auto y, auto m, auto d) { (void)ConvertGregorianToSolarHijri(y, m, d); });
}

// ---- The messages ----------------------------------------------------------------------------

TEST(Messages, ErrorWhatIsTheSameTextInUtf8) {
    // The error is built from UTF-16 text, while what() gives narrow characters, so this checks
    // the conversion, including the CR LF between the Persian and the English line. The literal's
    // escapes are encoded in the compiler's narrow character set, which must be UTF-8 for the two
    // to match.
    const EConvertError e{std::u16string(expected::DayMessage)};
    EXPECT_STREQ(e.what(), "\u0645\u0642\u062F\u0627\u0631 \u0631\u0648\u0632 \u0645\u0639\u062A"
                           "\u0628\u0631 \u0646\u064A\u0633\u062A\r\nInvalid day value");
}

} // namespace
