#include "HiddenText.h"

namespace zelvato {

QString DecodeHiddenText(const std::int32_t* codes, int count, std::int32_t addend) {
    QString text(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i) {
        const auto low = static_cast<std::uint32_t>(codes[i]) & 0xFFFFU;
        text[i] =
            QChar(static_cast<char16_t>((low + static_cast<std::uint32_t>(addend)) & 0xFFFFU));
    }
    return text;
}

QString DecodeHiddenText(const HiddenText& text) {
    return DecodeHiddenText(text.codes.data(), static_cast<int>(text.codes.size()), text.addend);
}

} // namespace zelvato
