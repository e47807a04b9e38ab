#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace zelvato {

// A text kept out of plain sight in the executable: each stored code's low 16 bits, plus the
// addend and modulo 65536, give one UTF-16 code unit. The high 16 bits are filler.
struct HiddenText {
    std::span<const std::int32_t> codes;
    std::int32_t addend;
};

[[nodiscard]] QString DecodeHiddenText(const std::int32_t* codes, int count, std::int32_t addend);
[[nodiscard]] QString DecodeHiddenText(const HiddenText& text);

} // namespace zelvato
