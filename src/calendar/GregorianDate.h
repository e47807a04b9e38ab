#pragma once

#include <chrono>
#include <cstdint>

// The small date library the converter stands on: proleptic Gregorian dates of the years 1 to
// 9999, always at midnight, held as std::chrono day counts.

namespace zelvato {

using GregorianDate = std::chrono::sys_days;

struct GregorianYmd {
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;

    friend bool operator==(const GregorianYmd&, const GregorianYmd&) = default;
};

// Throws EConvertError (with this library's own English message) when the date does not exist or
// the year lies outside 1..9999.
[[nodiscard]] GregorianDate EncodeDate(std::int32_t year, std::int32_t month, std::int32_t day);

[[nodiscard]] GregorianYmd DecodeDate(GregorianDate date);

// 1 = Sunday .. 7 = Saturday.
[[nodiscard]] int DayOfTheWeek(GregorianDate date);

// Whole days between the two dates, never negative.
[[nodiscard]] std::int32_t DaysBetween(GregorianDate a, GregorianDate b);

// Negative, zero or positive as a is an earlier, the same or a later day than b.
[[nodiscard]] int CompareDate(GregorianDate a, GregorianDate b);

// A date value is midnight, so only whole days of hours land on a date again; the result is the
// midnight at or before the moment reached.
[[nodiscard]] GregorianDate IncHour(GregorianDate date, std::int64_t hours);

// Divisible by 4, and not by 100 unless by 400.
[[nodiscard]] constexpr bool IsLeapYear(std::int32_t year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

} // namespace zelvato
