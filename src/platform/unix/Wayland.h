#pragma once
// What the Wayland compositor is asked or told directly, for what Qt's Wayland platform does not
// do itself.

class QWidget;
class QWindow;

namespace zelvato::wayland {

// Whether the program runs on one of Qt's Wayland platforms.
[[nodiscard]] bool Active();

// Whether the compositor at WAYLAND_DISPLAY offers to draw the title bars itself
// (xdg-decoration), which Qt's Wayland plugin then asks it to: KDE's and wlroots' compositors
// do; mutter and weston do not. False where no compositor answers.
[[nodiscard]] bool CompositorDrawsTitleBars();

// Shows the shown window's title as empty, both in the title bar Qt may draw and in what the
// compositor is told.
void ShowEmptyTitle(QWindow* window);

// A move of the window that the compositor was asked for: counted as under way until the
// compositor shows that it ended (Wayland tells a program neither the start nor the end).
void MoveStarted(QWindow* window);
[[nodiscard]] bool MoveUnderWay(const QWindow* window);

} // namespace zelvato::wayland
