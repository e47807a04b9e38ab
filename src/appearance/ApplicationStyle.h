#pragma once

class QStyle;

namespace zelvato {

// The style the application would have (the platform's, or the one asked for with -style),
// unchanged in look, except that the icon of a menu bar's overflow button is loaded only when
// the button is first drawn. Every menu bar asks for that icon as it is made, and loading it
// from its PNG files makes Qt load every image format plugin it has (and their libraries) to ask
// each whether it reads PNG: the program would pay for that at each start for a button that its
// fixed-size window never shows.
[[nodiscard]] QStyle* CreateApplicationStyle();

} // namespace zelvato
