#include "Wayland.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

#include <cstdint>
#include <string_view>

namespace zelvato::wayland {

namespace {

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
class EmptyTitle : public QObject {
public:
    explicit EmptyTitle(QWindow* window) : QObject(window) { window->installEventFilter(this); }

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

} // namespace

bool Active() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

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

void ShowEmptyTitle(QWindow* window) {
    // Where the compositor draws no title bar, Qt draws one itself, with the window's title or,
    // in place of an empty one, the application's name (Qt 6.8): a title of one space shows
    // nothing there. The widget's own title, which assistive technology reads, stays empty, and
    // the compositor is told the empty title at the first expose.
    window->setTitle(QStringLiteral(" "));
    new EmptyTitle(window);
}

void MoveStarted(QWindow* window) {
    TheCompositorMove().start(window);
}

bool MoveUnderWay(const QWindow* window) {
    return TheCompositorMove().underWay(window);
}

} // namespace zelvato::wayland
