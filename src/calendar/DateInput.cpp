/*
 * Turns three text fields into integers, mapping digits first when asked, and replaces any parse
 * error with a single message for the user. Only the number format is checked: a month of 99
 * passes.
 */
#include "DateInput.h"

#include "ConvertError.h"
#include "Digits.h"
#include "IntegerParse.h"
#include "Messages.h"

#include <string>

namespace zelvato {

namespace {

std::int32_t ReadField(std::u16string_view text, bool persianDigits) {
    // Without the flag, Persian digits reach StrToInt unchanged and are rejected.
    return persianDigits ? StrToInt(ToLatinDigits(text)) : StrToInt(text);
}

} // namespace

std::array<std::int32_t, 3> ReadDateFields(std::u16string_view year, std::u16string_view month,
                                           std::u16string_view day, bool persianDigits) {
    try {
        // Braced initialisation reads the fields in order: year, month, day.
        return {ReadField(year, persianDigits), ReadField(month, persianDigits),
                ReadField(day, persianDigits)};
    } catch (const EConvertError&) {
        throw EConvertError(std::u16string(IntegerInputMessage));
    }
}

} // namespace zelvato
