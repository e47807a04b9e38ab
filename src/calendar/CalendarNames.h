#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Weekday and month names in English and Persian. The Persian names mix letter forms on
// purpose: "يكشنبه" and the Solar Hijri months 1, 2, 4 and 6 with Arabic yeh
// (U+064A) and kaf (U+0643); "دی" and the Gregorian months with Persian yeh (U+06CC), "اکتبر"
// with keheh (U+06A9). Hence the escapes, each with its readable text beside it.

namespace zelvato {

// A fixed table read by a 1-based index; an index outside 1..N throws std::out_of_range.
template <std::size_t N>
class NameTable {
public:
    constexpr explicit NameTable(const std::array<std::u16string_view, N>& names) : names_(names) {}

    [[nodiscard]] constexpr std::u16string_view operator[](int index) const {
        return names_.at(static_cast<std::size_t>(index - 1));
    }

private:
    std::array<std::u16string_view, N> names_;
};

// 1 = Sunday .. 7 = Saturday, the numbering of DayOfTheWeek.
inline constexpr NameTable<7> WeekDayNamesEn{
    {u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"}};

inline constexpr NameTable<7> WeekDayNamesFa{{
    u"\u064A\u0643\u0634\u0646\u0628\u0647",             // يكشنبه
    u"\u062F\u0648\u0634\u0646\u0628\u0647",             // دوشنبه
    u"\u0633\u0647 \u0634\u0646\u0628\u0647",            // سه شنبه
    u"\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647", // چهارشنبه
    u"\u067E\u0646\u062C\u0634\u0646\u0628\u0647",       // پنجشنبه
    u"\u062C\u0645\u0639\u0647",                         // جمعه
    u"\u0634\u0646\u0628\u0647",                         // شنبه
}};

// 1 = January .. 12 = December.
inline constexpr NameTable<12> GregorianMonthNamesEn{
    {u"January", u"February", u"March", u"April", u"May", u"June", u"July", u"August", u"September",
     u"October", u"November", u"December"}};

inline constexpr NameTable<12> GregorianMonthNamesFa{{
    u"\u0698\u0627\u0646\u0648\u06CC\u0647",       // ژانویه
    u"\u0641\u0648\u0631\u06CC\u0647",             // فوریه
    u"\u0645\u0627\u0631\u0633",                   // مارس
    u"\u0622\u0648\u0631\u06CC\u0644",             // آوریل
    u"\u0645\u0647",                               // مه
    u"\u0698\u0648\u06CC\u0646",                   // ژوین
    u"\u0698\u0648\u0626\u06CC\u0647",             // ژوئیه
    u"\u0627\u0648\u062A",                         // اوت
    u"\u0633\u067E\u062A\u0627\u0645\u0628\u0631", // سپتامبر
    u"\u0627\u06A9\u062A\u0628\u0631",             // اکتبر
    u"\u0646\u0648\u0627\u0645\u0628\u0631",       // نوامبر
    u"\u062F\u0633\u0627\u0645\u0628\u0631",       // دسامبر
}};

// 1 = Farvardin .. 12 = Esfand.
inline constexpr NameTable<12> SolarHijriMonthNamesEn{
    {u"Farvardin", u"Ordibehesht", u"Khordad", u"Tir", u"Mordad", u"Shahrivar", u"Mehr", u"Aban",
     u"Azar", u"Dey", u"Bahman", u"Esfand"}};

inline constexpr NameTable<12> SolarHijriMonthNamesFa{{
    u"\u0641\u0631\u0648\u0631\u062F\u064A\u0646",       // فروردين
    u"\u0627\u0631\u062F\u064A\u0628\u0647\u0634\u062A", // ارديبهشت
    u"\u062E\u0631\u062F\u0627\u062F",                   // خرداد
    u"\u062A\u064A\u0631",                               // تير
    u"\u0645\u0631\u062F\u0627\u062F",                   // مرداد
    u"\u0634\u0647\u0631\u064A\u0648\u0631",             // شهريور
    u"\u0645\u0647\u0631",                               // مهر
    u"\u0622\u0628\u0627\u0646",                         // آبان
    u"\u0622\u0630\u0631",                               // آذر
    u"\u062F\u06CC",                                     // دی
    u"\u0628\u0647\u0645\u0646",                         // بهمن
    u"\u0627\u0633\u0641\u0646\u062F",                   // اسفند
}};

} // namespace zelvato
