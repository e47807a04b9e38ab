#pragma once

#include "GregorianDate.h"

#include <cstdint>

// Conversion between the Solar Hijri (Iranian) and the Gregorian calendar, inside the window
// 1 Farvardin 1304 .. 29 Esfand 1406 = 21 March 1925 .. 19 March 2028. Inside it the two
// conversions are exact inverses, day for day; outside it they refuse with EConvertError.

namespace zelvato {

struct TSolarHijriDate {
    std::int32_t Year;
    std::int32_t Month;
    std::int32_t Day;

    friend bool operator==(const TSolarHijriDate&, const TSolarHijriDate&) = default;
};

// 1 Farvardin 1304.
inline constexpr GregorianDate SolarHijriEpoch{std::chrono::year{1925} / 3 / 21};
// 29 Esfand 1406, the last day either conversion accepts.
inline constexpr GregorianDate GregorianUpperLimit{std::chrono::year{2028} / 3 / 19};

inline constexpr std::int32_t FirstSolarHijriYear = 1304;
inline constexpr std::int32_t LastSolarHijriYear = 1406;

// True exactly for the 25 leap years of the official calendar between 1304 and 1403; every
// other year, 1404..1406 included, is common.
[[nodiscard]] bool IsSolarHijriLeap(std::int32_t Year);

// Throws EConvertError with the first failed check's bilingual message.
[[nodiscard]] GregorianDate ConvertSolarHijriToGregorian(std::int32_t Year, std::int32_t Month,
                                                         std::int32_t Day);

// Throws EConvertError with the first failed check's bilingual message, or the date library's
// own message for a year above 9999.
[[nodiscard]] TSolarHijriDate ConvertGregorianToSolarHijri(std::int32_t Year, std::int32_t Month,
                                                           std::int32_t Day);

} // namespace zelvato
