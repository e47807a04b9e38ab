#pragma once

#include <array>
#include <string_view>

// Every text the converter shows the user, written out here a second time, on its own, so that
// a test compares the program's texts with these and not with the program's constants. A
// changed letter, a swapped name or a changed digit block in the program fails a test.
//
// Each text is written as code-point escapes, with its readable form beside it: the Persian
// texts mix Arabic yeh and kaf (U+064A, U+0643) with Persian yeh and keheh (U+06CC, U+06A9), and
// the messages mix Arabic-Indic digits (U+0660..) with Persian ones (U+06F0..).

namespace zelvato::expected {

// ---- Messages: Persian, a line break (two for the range messages), English ----------------

// مقدار روز معتبر نيست
inline constexpr std::u16string_view DayMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0631\u0648\u0632 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A"
    u"\r\nInvalid day value";

// مقدار ماه معتبر نيست
inline constexpr std::u16string_view MonthMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0645\u0627\u0647 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A"
    u"\r\nInvalid month value";

// مقدار سال معتبر نيست
inline constexpr std::u16string_view YearMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0633\u0627\u0644 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A"
    u"\r\nInvalid year value";

// مقدار روز معتبر نيست، زيرا ساله كبيسه نيست
inline constexpr std::u16string_view NotLeapMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0631\u0648\u0632 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A\u060C \u0632\u064A\u0631\u0627 \u0633\u0627\u0644\u0647 "
    u"\u0643\u0628\u064A\u0633\u0647 \u0646\u064A\u0633\u062A"
    u"\r\nInvalid day value, the year is not leap";

// تاريخ هجری خورشیدی نمی تواند پیش از ١-١-١٣٠۴ باشد
inline constexpr std::u16string_view SolarHijriBeforeMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0647\u062C\u0631\u06CC "
    u"\u062E\u0648\u0631\u0634\u06CC\u062F\u06CC \u0646\u0645\u06CC \u062A\u0648\u0627\u0646\u062F "
    u"\u067E\u06CC\u0634 \u0627\u0632 \u0661-\u0661-\u0661\u0663\u0660\u06F4 "
    u"\u0628\u0627\u0634\u062F"
    u"\r\n\r\nThe Solar-Hijri date can not be before 1-1-1304";

// تاريخ هجری خورشیدی نمی تواند پس از ۲۹-١٢-۱۴۰۶ باشد
inline constexpr std::u16string_view SolarHijriAfterMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0647\u062C\u0631\u06CC "
    u"\u062E\u0648\u0631\u0634\u06CC\u062F\u06CC \u0646\u0645\u06CC \u062A\u0648\u0627\u0646\u062F "
    u"\u067E\u0633 \u0627\u0632 \u06F2\u06F9-\u0661\u0662-\u06F1\u06F4\u06F0\u06F6 "
    u"\u0628\u0627\u0634\u062F"
    u"\r\n\r\nThe Solar-Hijri date can not be after 29-12-1406";

// تاريخ ميلادی نمی تواند پیش از ۱۹۲۵-۳-۲۱ باشد
inline constexpr std::u16string_view GregorianBeforeMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0645\u064A\u0644\u0627\u062F\u06CC "
    u"\u0646\u0645\u06CC \u062A\u0648\u0627\u0646\u062F "
    u"\u067E\u06CC\u0634 \u0627\u0632 \u06F1\u06F9\u06F2\u06F5-\u06F3-\u06F2\u06F1 "
    u"\u0628\u0627\u0634\u062F"
    u"\r\n\r\nThe Gregorian date can not be before 21-3-1925";

// تاريخ ميلادی نمی تواند پس از ۲۰۲۸-۳-۱۹ باشد
// The one message worded here by this program: the sentence before it with "after" for
// "before", and the last day of the window in Persian digits.
inline constexpr std::u16string_view GregorianAfterMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0645\u064A\u0644\u0627\u062F\u06CC "
    u"\u0646\u0645\u06CC \u062A\u0648\u0627\u0646\u062F "
    u"\u067E\u0633 \u0627\u0632 \u06F2\u06F0\u06F2\u06F8-\u06F3-\u06F1\u06F9 "
    u"\u0628\u0627\u0634\u062F"
    u"\r\n\r\nThe Gregorian date can not be after 19-3-2028";

// تاريخ معتبر نيست: ۱۰۰۰۰-۱-۱
// The date library's own message for a date it cannot hold (a year above 9999), worded by this
// program: the date as given, in Persian digits, then in Latin ones.
inline constexpr std::u16string_view YearTenThousandMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0645\u0639\u062A\u0628\u0631 \u0646\u064A\u0633\u062A: "
    u"\u06F1\u06F0\u06F0\u06F0\u06F0-\u06F1-\u06F1"
    u"\r\nNot a valid date: 10000-1-1";

// مقدار عددی صحيح وارد كنيد
inline constexpr std::u16string_view IntegerMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0639\u062F\u062F\u06CC \u0635\u062D\u064A\u062D "
    u"\u0648\u0627\u0631\u062F \u0643\u0646\u064A\u062F"
    u"\r\nInput a valid integer number value";

// ---- Names, indexed from 0 here: [0] is Sunday, January or Farvardin -------------------------

inline constexpr std::array<std::u16string_view, 7> WeekDaysEn = {
    u"Sunday", u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday"};

inline constexpr std::array<std::u16string_view, 7> WeekDaysFa = {
    u"\u064A\u0643\u0634\u0646\u0628\u0647",             // يكشنبه
    u"\u062F\u0648\u0634\u0646\u0628\u0647",             // دوشنبه
    u"\u0633\u0647 \u0634\u0646\u0628\u0647",            // سه شنبه
    u"\u0686\u0647\u0627\u0631\u0634\u0646\u0628\u0647", // چهارشنبه
    u"\u067E\u0646\u062C\u0634\u0646\u0628\u0647",       // پنجشنبه
    u"\u062C\u0645\u0639\u0647",                         // جمعه
    u"\u0634\u0646\u0628\u0647",                         // شنبه
};

inline constexpr std::array<std::u16string_view, 12> GregorianMonthsEn = {
    u"January", u"February", u"March",     u"April",   u"May",      u"June",
    u"July",    u"August",   u"September", u"October", u"November", u"December"};

inline constexpr std::array<std::u16string_view, 12> GregorianMonthsFa = {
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
};

inline constexpr std::array<std::u16string_view, 12> SolarHijriMonthsEn = {
    u"Farvardin", u"Ordibehesht", u"Khordad", u"Tir", u"Mordad", u"Shahrivar",
    u"Mehr",      u"Aban",        u"Azar",    u"Dey", u"Bahman", u"Esfand"};

inline constexpr std::array<std::u16string_view, 12> SolarHijriMonthsFa = {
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
};

} // namespace zelvato::expected
