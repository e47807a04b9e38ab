/*
 * Picks legible text colours by the WCAG formula: each colour is reduced to a relative luminance,
 * two luminances give a ratio, and the ratio decides whether the preferred colour stays.
 */
#include "Colours.h"

#include <algorithm>
#include <cmath>

namespace zelvato {

namespace {

// sRGB component (0..1) to linear light.
double Linear(double component) {
    return component <= 0.04045 ? component / 12.92 : std::pow((component + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The lighter colour goes on top, so the argument order does not matter; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableTextOn(const QColor& background, const QColor& preferred) {
    if (ContrastRatio(background, preferred) >= kReadableContrast)
        return preferred;
    // The better of the two reaches at least about 4.58 on any opaque background, so this fallback
    // meets kReadableContrast.
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}

} // namespace zelvato
