/*
 * Answers start-up questions about the display and carries out window requests through the Wayland
 * or X11 helpers. HostFacts feeds the machine's state to the choice functions, which decide
 * without touching Qt. The window calls branch on wayland::Active(), and a move recorded by
 * StartSystemMove is what IsActiveForWindowSystem later reports on Wayland.
 */
#include "Platform.h"

#include "Wayland.h"
#include "WindowSystemChoice.h"
#include "X11.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <span>

namespace zelvato {

namespace {

// What this machine shows at start-up, for the choice of window system.
class HostFacts : public StartFacts {
public:
    [[nodiscard]] std::string environment(const char* name) const override {
        const char* value = std::getenv(name);
        // A std::string must not be built from null, so an unset variable reads the same as an
        // empty one.
        return value ? value : "";
    }

    [[nodiscard]] bool qtHasPlugin(std::string_view file) const override {
        // Qt looks in the same folders.
        const QString name = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
        for (const QString& folder : QCoreApplication::libraryPaths())
            if (QFileInfo::exists(folder + u'/' + name))
                return true;
        return false;
    }

    [[nodiscard]] bool compositorDrawsTitleBars() const override {
        return wayland::CompositorDrawsTitleBars();
    }

    [[nodiscard]] bool x11Reachable() const override { return x11::Reachable(); }
};

} // namespace

bool DisplayAvailable() {
    return DisplayReachable(HostFacts());
}

const char* PreferredWindowSystem(int argc, char** argv) {
    return ChooseWindowSystem(HostFacts(), std::span<char* const>(argv, static_cast<size_t>(argc)));
}

void ShowEmptyTitle(QWidget* window) {
    if (wayland::Active()) {
        // Without a native window there is nothing to title yet, and the call does nothing.
        if (window->windowHandle())
            wayland::ShowEmptyTitle(window->windowHandle());
        return;
    }
    x11::ClearTitle(window);
}

bool StartSystemMove(QWidget* window) {
    // Qt asks the X11 window manager for a move (_NET_WM_MOVERESIZE) or the Wayland compositor
    // (xdg_toplevel.move).
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->startSystemMove())
        return false;
    // Recorded only after Qt accepted the request; a refused move would otherwise count as under
    // way.
    if (wayland::Active())
        wayland::MoveStarted(handle);
    return true;
}

bool IsActiveForWindowSystem(QWidget* window) {
    // False on Wayland outside a move, even for a focused window.
    if (wayland::Active())
        return wayland::MoveUnderWay(window->windowHandle());
    return x11::IsActiveWindow(window);
}

} // namespace zelvato
