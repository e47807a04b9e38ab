/*
 * Applies the header's one-character mappings to a whole text; each turns one UTF-16 unit into
 * one, so length and positions stay the same.
 */
#include "Digits.h"

#include <algorithm>

namespace zelvato {

std::u16string ToPersianDigits(std::u16string_view text) {
    std::u16string out(text.size(), u'\0');
    std::transform(text.begin(), text.end(), out.begin(), ToPersianDigit);
    return out;
}

std::u16string ToLatinDigits(std::u16string_view text) {
    std::u16string out(text.size(), u'\0');
    std::transform(text.begin(), text.end(), out.begin(), ToLatinDigit);
    return out;
}

} // namespace zelvato
