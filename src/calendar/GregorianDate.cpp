#include "GregorianDate.h"

#include "ConvertError.h"
#include "Digits.h"

#include <string>

namespace zelvato {

namespace {

std::u16string ToU16(std::int32_t value) {
    const std::string ascii = std::to_string(value);
    return {ascii.begin(), ascii.end()};
}

} // namespace

GregorianDate EncodeDate(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31) {
        const std::chrono::year_month_day ymd{std::chrono::year{year},
                                              std::chrono::month{static_cast<unsigned>(month)},
                                              std::chrono::day{static_cast<unsigned>(day)}};
        if (ymd.ok())
            return GregorianDate{ymd};
    }
    // The date library's own message, Persian then English as every other refusal is, the date
    // as given: Persian digits in the Persian line, Latin in the English one.
    const std::u16string date = ToU16(year) + u"-" + ToU16(month) + u"-" + ToU16(day);
    // تاريخ معتبر نيست (with U+064A, as the converter's other messages write it)
    throw EConvertError(u"\u062A\u0627\u0631\u064A\u062E \u0645\u0639\u062A\u0628\u0631 "
                        u"\u0646\u064A\u0633\u062A: " +
                        ToPersianDigits(date) + u"\r\nNot a valid date: " + date);
}

GregorianYmd DecodeDate(GregorianDate date) {
    const std::chrono::year_month_day ymd{date};
    return {static_cast<int>(ymd.year()), static_cast<std::int32_t>(unsigned{ymd.month()}),
            static_cast<std::int32_t>(unsigned{ymd.day()})};
}

int DayOfTheWeek(GregorianDate date) {
    // weekday::c_encoding() counts 0 = Sunday.
    return static_cast<int>(std::chrono::weekday{date}.c_encoding()) + 1;
}

std::int32_t DaysBetween(GregorianDate a, GregorianDate b) {
    const auto days = (a - b).count();
    return static_cast<std::int32_t>(days < 0 ? -days : days);
}

int CompareDate(GregorianDate a, GregorianDate b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

GregorianDate IncHour(GregorianDate date, std::int64_t hours) {
    // floor rounds towards the past on both sides of 1970, where a truncating cast would round
    // earlier dates up: +25 hours gives the next day, -1 hour the day before.
    return std::chrono::floor<std::chrono::days>(date + std::chrono::hours{hours});
}

} // namespace zelvato
