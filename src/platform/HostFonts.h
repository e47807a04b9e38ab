#pragma once
// Facts of the Linux host that both platforms' Fonts.cpp need: the program runs there natively,
// or under Wine with the host's files one drive away. Not part of Platform.h.

namespace zelvato::host {

// Debian's fonts-wine: the metric-compatible Tahoma that Wine itself uses.
inline constexpr char kTahomaFile[] = "/usr/share/wine/fonts/tahoma.ttf";

} // namespace zelvato::host
