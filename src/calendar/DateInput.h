#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zelvato {

// Reads the year, month and day fields as the converter does: in a Persian-digit mode the text
// goes through ToLatinDigits first, then StrToInt. The first field that does not read ends the
// reading with EConvertError(IntegerInputMessage), whichever field it was.
[[nodiscard]] std::array<std::int32_t, 3> ReadDateFields(std::u16string_view year,
                                                         std::u16string_view month,
                                                         std::u16string_view day,
                                                         bool persianDigits);

} // namespace zelvato
