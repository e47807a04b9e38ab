#pragma once

#include <cstdint>
#include <string_view>

namespace zelvato {

// A 32-bit signed decimal integer: an optional "+" or "-" and then ASCII digits only, the whole
// text and nothing else. No blanks, no other notations and no digits of other scripts: what the
// user sees in a field is exactly what is read. Anything else throws EConvertError.
[[nodiscard]] std::int32_t StrToInt(std::u16string_view text);

} // namespace zelvato
