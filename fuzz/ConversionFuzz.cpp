// libFuzzer target: arbitrary bytes as a mode and three date-field texts, read and converted as
// the converter window does. Every outcome must be one the program can explain: a message of its
// own (or the date library's, for a year past 9999), or a date inside the window that converts
// back to what was typed and that ICU's Persian calendar, an independent implementation, agrees
// with: a wrong leap year would convert back consistently, but not agree.
//
// Input: byte 0 chooses the mode (bit 0: Persian digits, bit 1: Solar Hijri to Gregorian); the
// rest is UTF-8 text, its fields separated by "\n". UTF-8 keeps digits one byte long, which the
// fuzzer mutates far better than UTF-16; the decoding is lenient so that every UTF-16 text can
// still be reached: encoded surrogates come through as lone surrogates, and a byte that starts no
// valid sequence stands for the code unit of the same value.

#include "ConvertError.h"
#include "DateInput.h"
#include "Digits.h"
#include "GregorianDate.h"
#include "IcuPersian.h"
#include "Messages.h"
#include "SolarHijri.h"
#include "Utf16.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

using namespace zelvato;

namespace {

[[noreturn]] void Fail(const char* what, const std::u16string& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, ToUtf8(detail).c_str());
    std::abort();
}

// A date as y-m-d in Latin digits, as the date library's message names it.
std::u16string Latin(std::int32_t y, std::int32_t m, std::int32_t d) {
    const std::string ascii = std::to_string(y) + '-' + std::to_string(m) + '-' + std::to_string(d);
    return {ascii.begin(), ascii.end()};
}

bool OneOf(const std::u16string& message, std::initializer_list<std::u16string_view> allowed) {
    return std::find(allowed.begin(), allowed.end(), message) != allowed.end();
}

std::u16string DecodeLenientUtf8(const std::uint8_t* data, std::size_t size) {
    std::u16string out;
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        bool valid = length != 0 && i + length <= size;
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (data[i + k] & 0xC0) == 0x80;
        if (!valid) {
            out += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (data[i + k] & 0x3F);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

IcuPersian& Icu() {
    static IcuPersian icu;
    return icu;
}

bool HasArabicDigits(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'\u0660' && c <= u'\u0669') || (c >= u'\u06F0' && c <= u'\u06F9');
    });
}

void CheckGregorianToSolarHijri(std::int32_t y, std::int32_t m, std::int32_t d) {
    TSolarHijriDate sh{};
    try {
        sh = ConvertGregorianToSolarHijri(y, m, d);
    } catch (const EConvertError& e) {
        if (OneOf(e.Message(), {InvalidYearMessage, InvalidMonthMessage, InvalidDayMessage,
                                NotLeapYearMessage, GregorianBeforeMessage, GregorianAfterMessage}))
            return;
        // The date library's own, Persian then English, naming the date as given.
        const std::u16string english = u"\r\nNot a valid date: " + Latin(y, m, d);
        if (y > 9999 && e.Message().ends_with(english) &&
            e.Message().starts_with(u"\u062A\u0627\u0631\u064A\u062E "))
            return;
        Fail("unexpected Gregorian message", e.Message());
    }
    const GregorianDate date = EncodeDate(y, m, d);
    if (date < SolarHijriEpoch || date > GregorianUpperLimit)
        Fail("accepted a Gregorian date outside the window");
    if (ConvertSolarHijriToGregorian(sh.Year, sh.Month, sh.Day) != date)
        Fail("Gregorian date does not come back");
    if (Icu().FromGregorian(DecodeDate(date)) != sh)
        Fail("the Solar Hijri date differs from ICU's");
}

void CheckSolarHijriToGregorian(std::int32_t y, std::int32_t m, std::int32_t d) {
    GregorianDate date{};
    try {
        date = ConvertSolarHijriToGregorian(y, m, d);
    } catch (const EConvertError& e) {
        if (OneOf(e.Message(), {InvalidMonthMessage, InvalidDayMessage, NotLeapYearMessage,
                                SolarHijriBeforeMessage, SolarHijriAfterMessage}))
            return;
        Fail("unexpected Solar Hijri message", e.Message());
    }
    if (date < SolarHijriEpoch || date > GregorianUpperLimit)
        Fail("Solar Hijri date left the window");
    const GregorianYmd g = DecodeDate(date);
    if (ConvertGregorianToSolarHijri(g.Year, g.Month, g.Day) != TSolarHijriDate{y, m, d})
        Fail("Solar Hijri date does not come back");
    if (Icu().ToGregorian({y, m, d}) != g)
        Fail("the Gregorian date differs from ICU's");
}

// One day of the window, named by the input's bytes, converted both ways and compared with ICU.
// Typed years rarely land on the one year that a wrong leap bit shifts, since no branch of the
// engine tells years apart for the fuzzer to steer by; this reaches a day of every year often.
void CheckDayNamedByInput(const std::uint8_t* data, std::size_t size) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 16777619u;
    const auto windowDays =
        static_cast<std::uint32_t>((GregorianUpperLimit - SolarHijriEpoch).count() + 1);
    const GregorianDate date = SolarHijriEpoch + std::chrono::days{hash % windowDays};
    const GregorianYmd g = DecodeDate(date);
    const TSolarHijriDate sh = ConvertGregorianToSolarHijri(g.Year, g.Month, g.Day);
    if (sh != Icu().FromGregorian(g))
        Fail("a day of the window differs from ICU's Solar Hijri date");
    if (ConvertSolarHijriToGregorian(sh.Year, sh.Month, sh.Day) != date)
        Fail("a day of the window does not come back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    CheckDayNamedByInput(data, size);
    const bool persianDigits = (data[0] & 1) != 0;
    const bool solarHijriInput = (data[0] & 2) != 0;

    const std::u16string text = DecodeLenientUtf8(data + 1, size - 1);

    std::array<std::u16string_view, 3> fields{};
    std::u16string_view rest = text;
    for (std::size_t f = 0; f < 3; ++f) {
        const std::size_t end = f < 2 ? rest.find(u'\n') : std::u16string_view::npos;
        fields[f] = rest.substr(0, end);
        rest = end == std::u16string_view::npos ? std::u16string_view{} : rest.substr(end + 1);
    }

    for (const std::u16string_view field : fields) {
        if (ToPersianDigits(field).size() != field.size() ||
            ToLatinDigits(field).size() != field.size())
            Fail("shaping changed the length");
        if (!HasArabicDigits(field) && ToLatinDigits(ToPersianDigits(field)) != field)
            Fail("Latin digits do not survive a round trip", std::u16string(field));
    }

    std::array<std::int32_t, 3> date{};
    try {
        date = ReadDateFields(fields[0], fields[1], fields[2], persianDigits);
    } catch (const EConvertError& e) {
        if (e.Message() != IntegerInputMessage)
            Fail("reading gave another message", e.Message());
        return 0;
    }
    if (solarHijriInput)
        CheckSolarHijriToGregorian(date[0], date[1], date[2]);
    else
        CheckGregorianToSolarHijri(date[0], date[1], date[2]);
    return 0;
}
