#include "Platform.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>
#include <xcb/xcb.h>

#include "xdg-shell-client-protocol.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zelvato {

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

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A compositor's move, from the program's side. Wayland tells a program neither that a move
// began nor that it ended, and not which window the compositor counts as active; what the
// program does see, in the traces of mutter and weston:
//   - mutter takes the keyboard when the move starts (wl_keyboard.leave) and gives it back when
//     the button comes up (wl_keyboard.enter), with no configure event in between: the window
//     stays the activated one. A click on another window sends a configure without the
//     activated state, then the keyboard's leave, and Qt shows both alike, as a deactivation.
//   - weston takes the pointer (wl_pointer.leave) and gives it back at the end (wl_pointer.enter),
//     and leaves the keyboard where it was.
// So a move counts as under way from the request until the window is activated again, or a
// button release reaches the moving window (the compositor took no grab), or the pointer comes
// back to one of the program's windows after leaving them. A release elsewhere does not count:
// Qt 6.8 releases the buttons itself as it asks for the move, and sends that release to another
// of the program's windows (seen: the main window's), while the compositor's move goes on.
class CompositorMove : public QObject {
public:
    void start(QWindow* window) {
        window_ = window;
        pointerLeft_ = false;
        qGuiApp->installEventFilter(this);
    }

    [[nodiscard]] bool underWay(const QWindow* window) const {
        return window_ && window_ == window;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (!object->isWindowType())
            return false;
        switch (event->type()) {
        case QEvent::Leave:
            pointerLeft_ = true;
            break;
        case QEvent::MouseButtonRelease:
            if (object == window_)
                finish();
            break;
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            if (pointerLeft_)
                finish();
            break;
        case QEvent::WindowActivate:
            if (object == window_)
                finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void finish() {
        window_ = nullptr;
        qGuiApp->removeEventFilter(this);
    }

    QPointer<QWindow> window_;
    bool pointerLeft_ = false;
};

// One for the application, which owns it.
CompositorMove& TheCompositorMove() {
    static QPointer<CompositorMove> move;
    if (!move) {
        move = new CompositorMove;
        move->setParent(qGuiApp);
    }
    return *move;
}

// Gives a shown Wayland window an empty title. Qt's Wayland plugin puts the application's name
// in place of an empty title (and an application always has a name: without one, Qt takes the
// executable's). So the compositor is told the empty title directly, on the window's toplevel,
// once that exists: when the window is first exposed, before anything is drawn.
class EmptyWaylandTitle : public QObject {
public:
    explicit EmptyWaylandTitle(QWindow* window) : QObject(window) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Expose)
            return false;
        QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
        void* toplevel = native ? native->nativeResourceForWindow(QByteArrayLiteral("xdg_toplevel"),
                                                                  static_cast<QWindow*>(object))
                                : nullptr;
        if (toplevel) {
            xdg_toplevel_set_title(static_cast<xdg_toplevel*>(toplevel), "");
            object->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// Asked once: at start-up both whether there is a display and which window system to start on
// may want to know, a moment apart.
bool X11Reachable() {
    static const bool reached = [] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool connected = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return connected;
    }();
    return reached;
}

// Whether one of Qt's plugin folders holds the file (Qt looks in the same folders).
bool QtHasPlugin(const char* file) {
    for (const QString& folder : QCoreApplication::libraryPaths())
        if (QFileInfo::exists(folder + u'/' + QLatin1String(file)))
            return true;
    return false;
}

// Whether the compositor offers to draw the title bars itself (xdg-decoration), which Qt's
// Wayland plugin then asks it to: KDE's and wlroots' compositors do; mutter and weston do not.
bool CompositorDrawsTitleBars() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    bool offered = false;
    static const wl_registry_listener listener = {
        .global =
            [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
                if (std::string_view(interface) == "zxdg_decoration_manager_v1")
                    *static_cast<bool*>(data) = true;
            },
        .global_remove = [](void*, wl_registry*, std::uint32_t) {},
    };
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offered;
}

// Whether Qt's Wayland plugin draws title bars that hold the whole title: GNOME's kind (Qt 6.8's
// adwaita decorations), which it takes in a GNOME session, or the ones the user named. Elsewhere
// it draws its plain ones (bradient), the only ones Qt 6.4 has.
bool QtDrawsWholeTitleBars() {
    if (!qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION"))
        return true;
    return qgetenv("XDG_CURRENT_DESKTOP").toLower().contains("gnome") &&
           QtHasPlugin("wayland-decoration-client/libadwaita.so");
}

} // namespace

bool DisplayAvailable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true; // offscreen, vnc and the like need no display
    // Qt's xcb plugin connects as this does, to DISPLAY.
    if (X11Reachable())
        return true;
    // Without an X server, a Wayland session may still have one; Qt's plugin decides for itself.
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !platform.startsWith("xcb");
}

const char* PreferredWindowSystem(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == "-platform" || std::string_view(argv[i]) == "--platform")
            return nullptr;
    // A Wayland session is where Qt starts on Wayland.
    if (qgetenv("XDG_SESSION_TYPE") != "wayland")
        return nullptr;
    // Without its Wayland plugin Qt goes to X11 itself, after a warning that looks like an error.
    // The compositor and the X server are asked last: GNOME starts Xwayland when asked.
    const bool waylandPlugin = QtHasPlugin("platforms/libqwayland-generic.so") ||
                               QtHasPlugin("platforms/libqwayland-egl.so");
    if (waylandPlugin && (QtDrawsWholeTitleBars() || CompositorDrawsTitleBars()))
        return nullptr;
    return X11Reachable() ? "xcb" : nullptr;
}

void ShowEmptyTitle(QWidget* window) {
    if (OnWayland() && window->windowHandle()) {
        // Where the compositor draws no title bar, Qt draws one itself, with the window's title
        // or, in place of an empty one, the application's name (Qt 6.8): a title of one space
        // shows nothing there. The widget's own title, which assistive technology reads, stays
        // empty, and the compositor is told the empty title at the first expose.
        window->windowHandle()->setTitle(QStringLiteral(" "));
        new EmptyWaylandTitle(window->windowHandle());
        return;
    }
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

bool StartSystemMove(QWidget* window) {
    // Qt asks the X11 window manager for a move (_NET_WM_MOVERESIZE) or the Wayland compositor
    // (xdg_toplevel.move).
    QWindow* handle = window->windowHandle();
    if (!handle || !handle->startSystemMove())
        return false;
    if (OnWayland())
        TheCompositorMove().start(handle);
    return true;
}

bool IsActiveForWindowSystem(QWidget* window) {
    if (OnWayland())
        return TheCompositorMove().underWay(window->windowHandle());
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

} // namespace zelvato
