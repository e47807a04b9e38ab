/*
 * Parses a decimal text strictly in one pass, an optional sign and then digits, throwing
 * EConvertError instead of wrapping or stopping early.
 */
#include "IntegerParse.h"

#include "ConvertError.h"

#include <limits>

namespace zelvato {

std::int32_t StrToInt(std::u16string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == u'-';
    if (!text.empty() && (text[0] == u'-' || text[0] == u'+'))
        i = 1;
    // Catches both the empty text and a lone sign.
    if (i == text.size())
        throw EConvertError(u"Not a valid integer value");

    // Accumulate as a negative number: its range holds the magnitude of INT32_MIN.
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9')
            throw EConvertError(u"Not a valid integer value");
        value = value * 10 - (c - u'0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value < kMin)
            throw EConvertError(u"Integer value out of range");
    }
    // "2147483648" passes the loop as -2147483648 and is refused only here, one above the maximum;
    // with a minus sign it is accepted.
    if (!negative) {
        value = -value;
        if (value > std::numeric_limits<std::int32_t>::max())
            throw EConvertError(u"Integer value out of range");
    }
    return static_cast<std::int32_t>(value);
}

} // namespace zelvato
