#include "X11.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace zelvato::x11 {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// The X server connection, on Qt's xcb platform only: under Wayland and offscreen there is none,
// and what needs it does nothing.
xcb_connection_t* Connection(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->windowHandle())
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

bool Reachable() {
    // Asked once: at start-up both whether there is a display and which window system to start
    // on may want to know, a moment apart.
    static const bool reached = [] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return connected;
    }();
    return reached;
}

void ClearTitle(QWidget* window) {
    xcb_connection_t* connection = Connection(window);
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    // Both the ICCCM name and the EWMH one, which window managers prefer when it is there.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, "");
    const xcb_atom_t netName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, "");
    xcb_flush(connection);
}

bool IsActiveWindow(QWidget* window) {
    xcb_connection_t* connection = Connection(window);
    if (!connection)
        return false;
    // The window manager's own record of the active window (EWMH), on the root window.
    const xcb_atom_t activeAtom = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (activeAtom == XCB_ATOM_NONE)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, root, activeAtom, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    bool active = false;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t)) {
        const auto activeWindow = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
        active = activeWindow == static_cast<xcb_window_t>(window->winId());
    }
    std::free(reply);
    return active;
}

} // namespace zelvato::x11
