#pragma once
// What the X server is asked directly, for what Qt's xcb platform does not do itself. Each call
// does nothing (or answers false) where the program is not on Qt's xcb platform.

class QWidget;

namespace zelvato::x11 {

// Whether an X server answers at DISPLAY; asked once, before the application object exists.
[[nodiscard]] bool Reachable();

// Clears the shown window's title in what the X server holds, both names of it.
void ClearTitle(QWidget* window);

// Whether the window manager names the window as the active one (_NET_ACTIVE_WINDOW).
[[nodiscard]] bool IsActiveWindow(QWidget* window);

} // namespace zelvato::x11
