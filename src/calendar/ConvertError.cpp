/*
 * Stores one message twice, as UTF-8 for what() and UTF-16 for Message().
 */
#include "ConvertError.h"

#include "Utf16.h"

namespace zelvato {

// The base is initialised first, so the text is converted before it is moved from.
EConvertError::EConvertError(std::u16string message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

} // namespace zelvato
