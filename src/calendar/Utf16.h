#pragma once

#include <string>
#include <string_view>

namespace zelvato {

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
[[nodiscard]] std::string ToUtf8(std::u16string_view text);

} // namespace zelvato
