#pragma once

#include <QFont>
#include <QString>

namespace zelvato {

// Tahoma at a height in pixels (at 96 dots per inch; Qt scales it with the screen). Where the
// system has no Tahoma, the metric-compatible one from Debian's fonts-wine is loaded for this
// process; without either, the default sans-serif font stands in.
[[nodiscard]] QFont TahomaFont(int pixelHeight);

// How far the ink of a text reaches past its advance and line height, in whole pixels, on the
// side where it reaches furthest; each line of the text counted alone. Persian letters do: the
// first letter of a line, a final swash, dots above.
[[nodiscard]] int InkOverhang(const QFont& font, const QString& text);

// How far the ink of a one-line text reaches left of where the text starts, in whole pixels: the
// tail of a last Persian letter (the zain of "روز") does.
[[nodiscard]] int LeftInkOverhang(const QFont& font, const QString& text);

} // namespace zelvato
