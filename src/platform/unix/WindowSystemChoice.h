#pragma once
// Which window system the program starts on, as a function of what it finds at start-up: the
// user's own choice, the session, Qt's plugins, the compositor and the X server. Free of Qt, so
// that every case is a row of a table (tests/platform/unix), with no desktop to run on.

#include <span>
#include <string>
#include <string_view>

namespace zelvato {

// What the choice reads. Each fact is asked for only when the choice comes to it: the
// compositor and the X server last, since each answer costs a connection, and GNOME starts
// Xwayland when a program connects to it.
class StartFacts {
public:
    virtual ~StartFacts() = default;
    // An environment variable's value; empty where it is unset.
    [[nodiscard]] virtual std::string environment(const char* name) const = 0;
    // Whether one of Qt's plugin folders holds the file (a path under the folder).
    [[nodiscard]] virtual bool qtHasPlugin(std::string_view file) const = 0;
    // Whether the Wayland compositor offers to draw the title bars (xdg-decoration).
    [[nodiscard]] virtual bool compositorDrawsTitleBars() const = 0;
    // Whether an X server answers at DISPLAY.
    [[nodiscard]] virtual bool x11Reachable() const = 0;
};

// Whether the window system that Qt will use can be reached (Qt aborts where it cannot be).
[[nodiscard]] bool DisplayReachable(const StartFacts& facts);

// The platform plugin to hand Qt in place of its own choice, or null where Qt's stands: the
// user's choice (QT_QPA_PLATFORM, -platform) always does. On a Wayland desktop whose compositor
// draws no title bars and where Qt would draw its plain ones, Xwayland, where it runs.
[[nodiscard]] const char* ChooseWindowSystem(const StartFacts& facts,
                                             std::span<char* const> arguments);

} // namespace zelvato
