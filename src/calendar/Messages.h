#pragma once

#include <string_view>

// The bilingual messages of the converter: Persian, a line break (two for the range messages),
// then English. The Persian texts are exact to the code point, with their mix of Arabic and
// Persian letter forms (U+064A/U+06CC, U+0643) and of the two Arabic digit blocks, so they are
// written as escapes: an editor that normalises text cannot change them.

namespace zelvato {

// مقدار روز معتبر نيست
inline constexpr std::u16string_view InvalidDayMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0631\u0648\u0632 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A\r\nInvalid day value";

// مقدار ماه معتبر نيست
inline constexpr std::u16string_view InvalidMonthMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0645\u0627\u0647 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A\r\nInvalid month value";

// مقدار سال معتبر نيست
inline constexpr std::u16string_view InvalidYearMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0633\u0627\u0644 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A\r\nInvalid year value";

// مقدار روز معتبر نيست، زيرا ساله كبيسه نيست
inline constexpr std::u16string_view NotLeapYearMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0631\u0648\u0632 \u0645\u0639\u062A\u0628\u0631 "
    u"\u0646\u064A\u0633\u062A\u060C \u0632\u064A\u0631\u0627 \u0633\u0627\u0644\u0647 "
    u"\u0643\u0628\u064A\u0633\u0647 \u0646\u064A\u0633\u062A\r\n"
    u"Invalid day value, the year is not leap";

// تاريخ هجری خورشیدی نمی تواند پیش از ١-١-١٣٠۴ باشد
inline constexpr std::u16string_view SolarHijriBeforeMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0647\u062C\u0631\u06CC \u062E\u0648\u0631\u0634\u06CC"
    u"\u062F\u06CC \u0646\u0645\u06CC \u062A\u0648\u0627\u0646\u062F \u067E\u06CC\u0634 "
    u"\u0627\u0632 \u0661-\u0661-\u0661\u0663\u0660\u06F4 \u0628\u0627\u0634\u062F\r\n\r\n"
    u"The Solar-Hijri date can not be before 1-1-1304";

// تاريخ هجری خورشیدی نمی تواند پس از ۲۹-١٢-۱۴۰۶ باشد
inline constexpr std::u16string_view SolarHijriAfterMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0647\u062C\u0631\u06CC \u062E\u0648\u0631\u0634\u06CC"
    u"\u062F\u06CC \u0646\u0645\u06CC \u062A\u0648\u0627\u0646\u062F \u067E\u0633 \u0627\u0632 "
    u"\u06F2\u06F9-\u0661\u0662-\u06F1\u06F4\u06F0\u06F6 \u0628\u0627\u0634\u062F\r\n\r\n"
    u"The Solar-Hijri date can not be after 29-12-1406";

// تاريخ ميلادی نمی تواند پیش از ۱۹۲۵-۳-۲۱ باشد
inline constexpr std::u16string_view GregorianBeforeMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0645\u064A\u0644\u0627\u062F\u06CC \u0646\u0645\u06CC "
    u"\u062A\u0648\u0627\u0646\u062F \u067E\u06CC\u0634 \u0627\u0632 "
    u"\u06F1\u06F9\u06F2\u06F5-\u06F3-\u06F2\u06F1 \u0628\u0627\u0634\u062F\r\n\r\n"
    u"The Gregorian date can not be before 21-3-1925";

// تاريخ ميلادی نمی تواند پس از ۲۰۲۸-۳-۱۹ باشد
inline constexpr std::u16string_view GregorianAfterMessage =
    u"\u062A\u0627\u0631\u064A\u062E \u0645\u064A\u0644\u0627\u062F\u06CC \u0646\u0645\u06CC "
    u"\u062A\u0648\u0627\u0646\u062F \u067E\u0633 \u0627\u0632 "
    u"\u06F2\u06F0\u06F2\u06F8-\u06F3-\u06F1\u06F9 \u0628\u0627\u0634\u062F\r\n\r\n"
    u"The Gregorian date can not be after 19-3-2028";

// Shown for any date field that does not read as an integer, in place of the parser's own text.
// مقدار عددی صحيح وارد كنيد
inline constexpr std::u16string_view IntegerInputMessage =
    u"\u0645\u0642\u062F\u0627\u0631 \u0639\u062F\u062F\u06CC \u0635\u062D\u064A\u062D "
    u"\u0648\u0627\u0631\u062F \u0643\u0646\u064A\u062F\r\nInput a valid integer number value";

} // namespace zelvato
