#include "ConvertError.h"
#include "Messages.h"
#include "SolarHijri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <ostream>
#include <string>

namespace zelvato {
// Found by argument lookup, so failures print dates readably.
std::ostream& operator<<(std::ostream& os, const TSolarHijriDate& d) {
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

constexpr Anchor kAnchors[] = {
    {year{1925} / 3 / 21, {1304, 1, 1}},   // first day of the window
    {year{1926} / 3 / 21, {1304, 12, 30}}, // 1304 is leap
    {year{1926} / 3 / 22, {1305, 1, 1}},
    {year{1979} / 2 / 11, {1357, 11, 22}},
    {year{1999} / 12 / 31, {1378, 10, 10}},
    {year{2000} / 2 / 29, {1378, 12, 10}},
    {year{2020} / 3 / 20, {1399, 1, 1}},
    {year{2021} / 3 / 20, {1399, 12, 30}},
    {year{2021} / 3 / 21, {1400, 1, 1}},
    {year{2021} / 9 / 22, {1400, 6, 31}},
    {year{2021} / 9 / 23, {1400, 7, 1}},
    {year{2024} / 3 / 20, {1403, 1, 1}},
    {year{2025} / 3 / 20, {1403, 12, 30}},
    {year{2025} / 3 / 21, {1404, 1, 1}},
    {year{2028} / 3 / 19, {1406, 12, 29}}, // last day of the window
};

class AnchorTest : public testing::TestWithParam<Anchor> {};

TEST_P(AnchorTest, ConvertsBothWays) {
    const Anchor& a = GetParam();
    const auto g = a.gregorian;
    const auto y = static_cast<int>(g.year());
    const auto m = static_cast<std::int32_t>(unsigned{g.month()});
    const auto d = static_cast<std::int32_t>(unsigned{g.day()});

    EXPECT_EQ(ConvertGregorianToSolarHijri(y, m, d), a.solarHijri);
    EXPECT_EQ(ConvertSolarHijriToGregorian(a.solarHijri.Year, a.solarHijri.Month,
                                           a.solarHijri.Day),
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
    const bool leap = std::find(kOfficialLeapYears.begin(), kOfficialLeapYears.end(), d.Year) !=
                      kOfficialLeapYears.end();
    const int length = d.Month <= 6 ? 31 : d.Month <= 11 ? 30 : leap ? 30 : 29;
    if (d.Day < length)
        return {d.Year, d.Month, d.Day + 1};
    if (d.Month < 12)
        return {d.Year, d.Month + 1, 1};
    return {d.Year + 1, 1, 1};
}

TEST(WholeWindow, EveryDayConvertsToTheNextSolarHijriDayAndBack) {
    TSolarHijriDate expected{1304, 1, 1};
    int count = 0;
    for (sys_days day = SolarHijriEpoch; day <= GregorianUpperLimit; day += days{1}) {
        const year_month_day g{day};
        const TSolarHijriDate sh = ConvertGregorianToSolarHijri(
            static_cast<int>(g.year()), static_cast<std::int32_t>(unsigned{g.month()}),
            static_cast<std::int32_t>(unsigned{g.day()}));
        ASSERT_EQ(sh, expected) << "on " << day.time_since_epoch().count();
        ASSERT_EQ(ConvertSolarHijriToGregorian(sh.Year, sh.Month, sh.Day), day) << sh;
        expected = NextDay(sh);
        ++count;
    }
    EXPECT_EQ(count, 37620);
    EXPECT_EQ(expected, (TSolarHijriDate{1407, 1, 1}));
}

TEST(LeapYears, ExactlyTheOfficialSetAndNothingOutsideIt) {
    for (const int y : kOfficialLeapYears)
        EXPECT_TRUE(IsSolarHijriLeap(y)) << y;
    int count = 0;
    for (int y = 1000; y <= 2000; ++y)
        count += IsSolarHijriLeap(y) ? 1 : 0;
    EXPECT_EQ(count, 25);
    for (const int y : {INT_MIN, -1, 0, 1299, 1300, 1404, 1405, 1406, 1407, 1408, INT_MAX})
        EXPECT_FALSE(IsSolarHijriLeap(y)) << y;
}

TEST(LeapYears, ThirtiethOfEsfandExistsOnlyInLeapYears) {
    for (int y = FirstSolarHijriYear; y <= LastSolarHijriYear; ++y) {
        if (IsSolarHijriLeap(y)) {
            EXPECT_NO_THROW((void)ConvertSolarHijriToGregorian(y, 12, 30)) << y;
        } else {
            try {
                (void)ConvertSolarHijriToGregorian(y, 12, 30);
                ADD_FAILURE() << y << "-12-30 was accepted";
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.Message(), NotLeapYearMessage) << y;
            }
        }
    }
}

// ---- Refusals and the order of the checks --------------------------------------------------

struct Refusal {
    const char* name;
    std::int32_t year, month, day;
    std::u16string_view message;
};

std::ostream& operator<<(std::ostream& os, const Refusal& r) { return os << r.name; }

std::u16string MessageOf(auto&& convert) {
    try {
        convert();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return u"(no error)";
}

const Refusal kSolarHijriRefusals[] = {
    {"before the window", 1303, 12, 29, SolarHijriBeforeMessage},
    {"after the window", 1407, 1, 1, SolarHijriAfterMessage},
    {"30 Esfand of a common year", 1406, 12, 30, NotLeapYearMessage},
    {"30 Esfand 1402", 1402, 12, 30, NotLeapYearMessage},
    {"31st of a 30-day month", 1400, 7, 31, InvalidDayMessage},
    {"day 32", 1400, 1, 32, InvalidDayMessage},
    {"month 13", 1400, 13, 1, InvalidMonthMessage},
    {"month 0", 1400, 0, 1, InvalidMonthMessage},
    {"year checked before all else", 1200, 0, 0, SolarHijriBeforeMessage},
    {"day below 1 before the upper year", 1500, 1, 0, InvalidDayMessage},
    {"day below 1 before month below 1", 1400, 0, 0, InvalidDayMessage},
    {"upper year before month above 12", 1500, 13, 5, SolarHijriAfterMessage},
    {"month above 12 before day above 31", 1400, 13, 40, InvalidMonthMessage},
    {"lowest integers", INT_MIN, INT_MIN, INT_MIN, SolarHijriBeforeMessage},
    {"highest integers", INT_MAX, INT_MAX, INT_MAX, SolarHijriAfterMessage},
};

class SolarHijriRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(SolarHijriRefusalTest, GivesTheFirstFailedChecksMessage) {
    const Refusal& r = GetParam();
    EXPECT_EQ(MessageOf([&] { (void)ConvertSolarHijriToGregorian(r.year, r.month, r.day); }),
              r.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, SolarHijriRefusalTest, testing::ValuesIn(kSolarHijriRefusals));

const Refusal kGregorianRefusals[] = {
    {"day before the window", 1925, 3, 20, GregorianBeforeMessage},
    {"year 1", 1, 1, 1, GregorianBeforeMessage},
    {"day after the window", 2028, 3, 20, GregorianAfterMessage},
    {"year 9999", 9999, 12, 31, GregorianAfterMessage},
    {"year 0 first", 0, 0, 0, InvalidYearMessage},
    {"month 0 before day 0", 2000, 0, 0, InvalidMonthMessage},
    {"day 0 before month 13", 2000, 13, 0, InvalidDayMessage},
    {"month 13 before day 40", 2000, 13, 40, InvalidMonthMessage},
    {"31 April", 2000, 4, 31, InvalidDayMessage},
    {"30 February of a leap year", 2000, 2, 30, InvalidDayMessage},
    {"29 February 2001", 2001, 2, 29, NotLeapYearMessage},
    {"29 February 1900", 1900, 2, 29, NotLeapYearMessage},
    {"29 February 2100", 2100, 2, 29, NotLeapYearMessage},
    {"lowest integers", INT_MIN, INT_MIN, INT_MIN, InvalidYearMessage},
};

class GregorianRefusalTest : public testing::TestWithParam<Refusal> {};

TEST_P(GregorianRefusalTest, GivesTheFirstFailedChecksMessage) {
    const Refusal& r = GetParam();
    EXPECT_EQ(MessageOf([&] { (void)ConvertGregorianToSolarHijri(r.year, r.month, r.day); }),
              r.message);
}

INSTANTIATE_TEST_SUITE_P(Cases, GregorianRefusalTest, testing::ValuesIn(kGregorianRefusals));

TEST(GregorianRefusals, TwentyNinthOfFebruaryInALeapYearIsAccepted) {
    EXPECT_EQ(ConvertGregorianToSolarHijri(2000, 2, 29), (TSolarHijriDate{1378, 12, 10}));
}

TEST(GregorianRefusals, YearsPastTheDateLibrarysRangeGiveItsOwnMessage) {
    const std::u16string systemMessages[] = {
        std::u16string(InvalidDayMessage),      std::u16string(InvalidMonthMessage),
        std::u16string(InvalidYearMessage),     std::u16string(NotLeapYearMessage),
        std::u16string(GregorianBeforeMessage), std::u16string(GregorianAfterMessage)};
    // 10000 is a Gregorian leap year, so 29 February passes the engine's own checks too.
    for (const auto& [y, m, d] : {std::array{10000, 1, 1}, std::array{10000, 2, 29},
                                  std::array{INT_MAX, 12, 31}}) {
        const std::u16string message =
            MessageOf([&] { (void)ConvertGregorianToSolarHijri(y, m, d); });
        EXPECT_NE(message, u"(no error)") << y;
        EXPECT_FALSE(message.empty()) << y;
        EXPECT_EQ(std::count(std::begin(systemMessages), std::end(systemMessages), message), 0)
            << y;
    }
}

// ---- The messages themselves -----------------------------------------------------------------

TEST(Messages, RangeMessagesSeparateTheLanguagesWithABlankLine) {
    for (const auto message : {SolarHijriBeforeMessage, SolarHijriAfterMessage,
                               GregorianBeforeMessage, GregorianAfterMessage}) {
        const auto split = message.find(u"\r\n\r\n");
        ASSERT_NE(split, std::u16string_view::npos);
        EXPECT_EQ(message.find(u'\r'), split);
        EXPECT_TRUE(message.substr(split + 4).starts_with(u"The "));
    }
    for (const auto message :
         {InvalidDayMessage, InvalidMonthMessage, InvalidYearMessage, NotLeapYearMessage}) {
        const auto split = message.find(u"\r\n");
        ASSERT_NE(split, std::u16string_view::npos);
        EXPECT_EQ(message.find(u"\r\n", split + 1), std::u16string_view::npos);
        EXPECT_TRUE(message.substr(split + 2).starts_with(u"Invalid "));
    }
}

TEST(Messages, KeepTheirMixOfLetterFormsAndDigitBlocks) {
    // Arabic yeh and kaf in the not-leap message, Persian yeh nowhere in it.
    EXPECT_NE(NotLeapYearMessage.find(u'\u0643'), std::u16string_view::npos);
    EXPECT_EQ(NotLeapYearMessage.find(u'\u06CC'), std::u16string_view::npos);
    // The lower Solar Hijri bound mixes Arabic-Indic 1, 3, 0 with a Persian 4.
    EXPECT_NE(SolarHijriBeforeMessage.find(u"\u0661-\u0661-\u0661\u0663\u0660\u06F4"),
              std::u16string_view::npos);
    EXPECT_NE(SolarHijriAfterMessage.find(u"\u06F2\u06F9-\u0661\u0662-\u06F1\u06F4\u06F0\u06F6"),
              std::u16string_view::npos);
    EXPECT_NE(GregorianAfterMessage.find(u"\u06F2\u06F0\u06F2\u06F8-\u06F3-\u06F1\u06F9"),
              std::u16string_view::npos);
}

TEST(Messages, ErrorWhatIsTheSameTextInUtf8) {
    const EConvertError e{std::u16string(InvalidDayMessage)};
    EXPECT_STREQ(e.what(), "\u0645\u0642\u062F\u0627\u0631 \u0631\u0648\u0632 \u0645\u0639\u062A"
                           "\u0628\u0631 \u0646\u064A\u0633\u062A\r\nInvalid day value");
}

} // namespace
