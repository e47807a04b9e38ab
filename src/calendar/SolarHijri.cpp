#include "SolarHijri.h"

#include "ConvertError.h"
#include "Messages.h"

#include <array>
#include <cstdint>

namespace zelvato {

namespace {

// ---- Leap years ----------------------------------------------------------------------------

// Leap years of the official calendar from 1304 to 1403. The set stops there: 1404, 1405 and
// 1406 are common years, as is every year outside 1300..1403.
constexpr std::array<std::int32_t, 25> kLeapYears = {
    1304, 1309, 1313, 1317, 1321, 1325, 1329, 1333, 1337, 1342, 1346, 1350, 1354,
    1358, 1362, 1366, 1370, 1375, 1379, 1383, 1387, 1391, 1395, 1399, 1403};

// Bit (year - 1300) of a 104-bit set covering 1300..1403.
constexpr std::int32_t kLeapSetFirst = 1300;
constexpr std::int32_t kLeapSetLast = 1403;

struct LeapSet {
    std::array<std::uint64_t, 2> words{};

    [[nodiscard]] constexpr bool test(std::int32_t bit) const {
        return (words[static_cast<std::size_t>(bit / 64)] >> (bit % 64)) & 1U;
    }
};

constexpr LeapSet kLeapSet = [] {
    LeapSet set;
    for (const std::int32_t year : kLeapYears) {
        const std::int32_t bit = year - kLeapSetFirst;
        set.words[static_cast<std::size_t>(bit / 64)] |= std::uint64_t{1} << (bit % 64);
    }
    return set;
}();

constexpr bool IsLeap(std::int32_t year) {
    return year >= kLeapSetFirst && year <= kLeapSetLast && kLeapSet.test(year - kLeapSetFirst);
}

// ---- Year and month starts -----------------------------------------------------------------

constexpr std::int32_t kYearCount = LastSolarHijriYear - FirstSolarHijriYear + 1; // 103

// kYearStart[i]: days from the epoch to 1 Farvardin of year 1304 + i; the last entry is the day
// after the window. Summed year by year at compile time, so a conversion does no year loop.
constexpr std::array<std::int32_t, kYearCount + 1> kYearStart = [] {
    std::array<std::int32_t, kYearCount + 1> start{};
    for (std::int32_t i = 0; i < kYearCount; ++i)
        start[static_cast<std::size_t>(i + 1)] =
            start[static_cast<std::size_t>(i)] + (IsLeap(FirstSolarHijriYear + i) ? 366 : 365);
    return start;
}();

static_assert(kYearStart.back() == (GregorianUpperLimit - SolarHijriEpoch).count() + 1,
              "the leap-year set must end the window on 19 March 2028");

// The first six months have 31 days each, the rest 30 (Esfand 29 or 30).
constexpr std::int32_t kDaysInFirstSixMonths = 6 * 31;

// Days before the first of each month; months 1..6 have 31 days, 7..11 have 30, Esfand 29 or 30.
constexpr std::array<std::int32_t, 13> kDaysBeforeMonth = {0,   0,   31,  62,  93,  124, 155,
                                                           186, 216, 246, 276, 306, 336};

// Greatest day of each Gregorian month; February's common-year limit is a check of its own.
constexpr std::array<std::int32_t, 13> kGregorianMonthDays = {0,  31, 29, 31, 30, 31, 30,
                                                              31, 31, 30, 31, 30, 31};

[[noreturn]] void Fail(std::u16string_view message) {
    throw EConvertError(std::u16string(message));
}

} // namespace

bool IsSolarHijriLeap(std::int32_t Year) {
    return IsLeap(Year);
}

GregorianDate ConvertSolarHijriToGregorian(std::int32_t Year, std::int32_t Month,
                                           std::int32_t Day) {
    // The order of the checks decides which message a user sees for a doubly wrong date.
    if (Year < FirstSolarHijriYear)
        Fail(SolarHijriBeforeMessage);
    if (Day < 1)
        Fail(InvalidDayMessage);
    if (Month < 1)
        Fail(InvalidMonthMessage);
    if (Year > LastSolarHijriYear)
        Fail(SolarHijriAfterMessage);
    if (Month > 12)
        Fail(InvalidMonthMessage);
    if (Day > 31)
        Fail(InvalidDayMessage);
    if (Month > 6 && Day > 30)
        Fail(InvalidDayMessage);
    if (!IsLeap(Year) && Month == 12 && Day > 29)
        Fail(NotLeapYearMessage);

    const std::int32_t offset = kYearStart[static_cast<std::size_t>(Year - FirstSolarHijriYear)] +
                                kDaysBeforeMonth[static_cast<std::size_t>(Month)] + (Day - 1);
    return IncHour(SolarHijriEpoch, std::int64_t{offset} * 24);
}

TSolarHijriDate ConvertGregorianToSolarHijri(std::int32_t Year, std::int32_t Month,
                                             std::int32_t Day) {
    if (Year < 1)
        Fail(InvalidYearMessage);
    if (Month < 1)
        Fail(InvalidMonthMessage);
    if (Day < 1)
        Fail(InvalidDayMessage);
    if (Month > 12)
        Fail(InvalidMonthMessage);
    if (Day > kGregorianMonthDays[static_cast<std::size_t>(Month)])
        Fail(InvalidDayMessage);
    if (!IsLeapYear(Year) && Month == 2 && Day > 28)
        Fail(NotLeapYearMessage);

    // Years above 9999 fail here, with the date library's own message.
    const GregorianDate date = EncodeDate(Year, Month, Day);
    if (CompareDate(date, SolarHijriEpoch) < 0)
        Fail(GregorianBeforeMessage);
    if (CompareDate(date, GregorianUpperLimit) > 0)
        Fail(GregorianAfterMessage);

    // Zero-based day of the window, then the year that holds it. The mean year is 365.2424 days,
    // so the estimate lands on the right year or the one before it.
    const std::int32_t index = DaysBetween(date, SolarHijriEpoch);
    std::int32_t year = index * 33 / 12053;
    while (kYearStart[static_cast<std::size_t>(year + 1)] <= index)
        ++year;
    while (kYearStart[static_cast<std::size_t>(year)] > index)
        --year;
    const std::int32_t dayOfYear = index - kYearStart[static_cast<std::size_t>(year)] + 1;

    // Six months of 31 days, then months of 30; the last month takes the 366th day of a leap year.
    const std::int32_t month = dayOfYear <= kDaysInFirstSixMonths
                                   ? (dayOfYear - 1) / 31 + 1
                                   : (dayOfYear - kDaysInFirstSixMonths - 1) / 30 + 7;
    const std::int32_t day = dayOfYear - kDaysBeforeMonth[static_cast<std::size_t>(month)];
    return {FirstSolarHijriYear + year, month, day};
}

} // namespace zelvato
