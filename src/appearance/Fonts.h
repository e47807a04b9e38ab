#pragma once

#include <QFont>

namespace zelvato {

// Tahoma at a height in pixels (at 96 dots per inch; Qt scales it with the screen). Where the
// system has no Tahoma, the metric-compatible one from Debian's fonts-wine is loaded for this
// process; without either, the default sans-serif font stands in.
[[nodiscard]] QFont TahomaFont(int pixelHeight);

} // namespace zelvato
