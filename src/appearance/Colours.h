#pragma once

#include <QColor>

namespace zelvato {

// The least contrast at which text of the program's sizes stays readable (WCAG 2, level AA).
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio between two colours, from 1 (the same luminance) to 21 (black on white),
// as WCAG 2 defines it from their relative luminance.
[[nodiscard]] double ContrastRatio(const QColor& a, const QColor& b);

// The text colour to use on a background: the preferred one when it reads there, else black or
// white, whichever reads better.
[[nodiscard]] QColor ReadableTextOn(const QColor& background, const QColor& preferred);

} // namespace zelvato
