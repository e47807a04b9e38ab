#pragma once
// The one bridge between the engine's UTF-16 texts and Qt's: both are UTF-16 code units, so
// nothing is converted, only viewed or copied.

#include <QString>
#include <QStringView>

#include <string_view>

namespace zelvato {

// The code units of a QString, as the engine takes them; valid while the QString lives.
[[nodiscard]] inline std::u16string_view View(const QString& text) {
    return {QStringView(text).utf16(), static_cast<std::size_t>(text.size())};
}

[[nodiscard]] inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace zelvato
