#include "WindowSystemChoice.h"

#include <algorithm>
#include <cctype>

namespace zelvato {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool ContainsIgnoringCase(std::string text, std::string_view part) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find(part) != std::string::npos;
}

// Whether Qt's Wayland plugin draws title bars that hold the whole title: GNOME's kind (Qt 6.8's
// adwaita decorations), which it takes in a GNOME session, or the ones the user named. Elsewhere
// it draws its plain ones (bradient), the only ones Qt 6.4 has.
bool QtDrawsWholeTitleBars(const StartFacts& facts) {
    if (!facts.environment("QT_WAYLAND_DECORATION").empty())
        return true;
    return ContainsIgnoringCase(facts.environment("XDG_CURRENT_DESKTOP"), "gnome") &&
           facts.qtHasPlugin("wayland-decoration-client/libadwaita.so");
}

} // namespace

bool DisplayReachable(const StartFacts& facts) {
    const std::string platform = facts.environment("QT_QPA_PLATFORM");
    if (!platform.empty() && !StartsWith(platform, "xcb") && !StartsWith(platform, "wayland"))
        return true; // offscreen, vnc and the like need no display
    // Qt's xcb plugin connects to DISPLAY, as the X server fact does.
    if (facts.x11Reachable())
        return true;
    // Without an X server, a Wayland session may still have one; Qt's plugin decides for itself.
    return !facts.environment("WAYLAND_DISPLAY").empty() && !StartsWith(platform, "xcb");
}

const char* ChooseWindowSystem(const StartFacts& facts, std::span<char* const> arguments) {
    if (!facts.environment("QT_QPA_PLATFORM").empty())
        return nullptr;
    // Qt's own option (its first argument is the program).
    if (std::any_of(arguments.begin() + (arguments.empty() ? 0 : 1), arguments.end(),
                    [](const char* argument) {
                        const std::string_view option(argument);
                        return option == "-platform" || option == "--platform";
                    }))
        return nullptr;
    // A Wayland session is where Qt starts on Wayland.
    if (facts.environment("XDG_SESSION_TYPE") != "wayland")
        return nullptr;
    // Without its Wayland plugin Qt goes to X11 itself, after a warning that looks like an error.
    const bool waylandPlugin = facts.qtHasPlugin("platforms/libqwayland-generic.so") ||
                               facts.qtHasPlugin("platforms/libqwayland-egl.so");
    if (waylandPlugin && (QtDrawsWholeTitleBars(facts) || facts.compositorDrawsTitleBars()))
        return nullptr;
    return facts.x11Reachable() ? "xcb" : nullptr;
}

} // namespace zelvato
