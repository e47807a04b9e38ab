#pragma once

#include <QString>

class QWidget;

namespace zelvato::test {

// The X window that the window manager and xdotool know a top-level window by: the window
// itself on X11; under Wine, the X window Wine made for it.
[[nodiscard]] QString XWindowOf(const QWidget* window);

// A program of the machine the X server runs on, by its full path, so that it starts the same
// from a Linux test and from a Windows test under Wine.
[[nodiscard]] QString HostProgram(const char* name);

} // namespace zelvato::test
