#pragma once

#include <string>
#include <string_view>

namespace zelvato {

// "0".."9" become the Persian digits U+06F0..U+06F9; everything else is copied as it is.
[[nodiscard]] std::u16string ToPersianDigits(std::u16string_view text);

// Persian (U+06F0..U+06F9) and Arabic-Indic (U+0660..U+0669) digits become "0".."9"; everything
// else is copied as it is.
[[nodiscard]] std::u16string ToLatinDigits(std::u16string_view text);

// One character of each mapping, for code that shapes text as it is typed.
[[nodiscard]] constexpr char16_t ToPersianDigit(char16_t c) {
    return c >= u'0' && c <= u'9' ? static_cast<char16_t>(c - u'0' + u'\u06F0') : c;
}

[[nodiscard]] constexpr char16_t ToLatinDigit(char16_t c) {
    if (c >= u'\u06F0' && c <= u'\u06F9')
        return static_cast<char16_t>(c - u'\u06F0' + u'0');
    if (c >= u'\u0660' && c <= u'\u0669')
        return static_cast<char16_t>(c - u'\u0660' + u'0');
    return c;
}

} // namespace zelvato
