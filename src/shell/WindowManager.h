#pragma once

class QWidget;

namespace zelvato {

// What the program asks of the window system beyond what Qt offers.

// Whether the window system Qt will use can be reached; asked before the application object
// exists, since Qt aborts the program when it cannot connect. True for platforms that need no
// display (offscreen).
[[nodiscard]] bool DisplayAvailable();

// The rest is for shown top-level windows, and does nothing on platforms without a window
// system (offscreen).

// Shows the window with a truly empty title. Qt puts the application name in the place of an
// empty title; this replaces it in what the window system has.
void ShowEmptyTitle(QWidget* window);

// Whether the window system still counts the window as the active one, whatever Qt has been
// told: an X11 window manager that drags a window holds the keyboard, and Qt sees the window
// lose activation though it has not.
[[nodiscard]] bool IsActiveForWindowSystem(QWidget* window);

} // namespace zelvato
