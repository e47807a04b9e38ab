#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalSocket;
class QWidget;
class QWindow;

// Driving the program on a Wayland desktop as a person would, and seeing what the compositor
// was told: shared by the Wayland suites.
namespace zelvato::test {

// The seat of a Wayland desktop (wayland-seat.py, beside), whose socket ZELVATO_WAYLAND_SEAT
// names: the pointer, its left button, the keys, and the screen as the compositor shows it.
// A command the seat cannot carry out is a fatal test error.
class WaylandSeat {
public:
    WaylandSeat();
    ~WaylandSeat();
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    void moveTo(QPoint screen);
    void press();
    void release();
    void click(QPoint screen);
    // Lets go of the button if it is down.
    void releaseAll() {
        if (pressed_)
            release();
    }
    // X keysym names joined by "+" ("Escape", "Alt_L+h"); several keys in turn.
    void key(const QString& names);
    // The same keys pressed and held, and let go in reverse order: for what a person watches
    // happen before lifting their fingers.
    void hold(const QString& names);
    void letGo(const QString& names);
    void type(const QString& keys) {
        for (const QChar c : keys)
            key(QString(c));
    }

    // The whole screen, as the compositor shows it.
    [[nodiscard]] QImage screen();

    // Where the window's client area is on the screen: Wayland never tells a program where its
    // windows are, so the window's own picture is looked for in the screen's. Waits until it is
    // there, unmoved in two looks; a fatal test error if it never is.
    [[nodiscard]] QPoint whereIs(QWidget* window);

    // Screen pixels of a point of a widget, from where whereIs last found its window.
    [[nodiscard]] QPoint at(const QWidget* widget, QPoint local);

private:
    void command(const QString& line);

    QLocalSocket* socket_;
    bool pressed_ = false;
    QWidget* lastWindow_ = nullptr;
    QPoint lastOrigin_;
};

// Where the part (with all but a few of its pixels the same: a text cursor blinks) is in the
// whole picture, or nothing.
[[nodiscard]] std::optional<QPoint> FindPicture(const QImage& whole, const QImage& part);

// What the program has said to the compositor: with WAYLAND_DEBUG=client, the Wayland library
// writes every request and event to the standard error. StartProtocolLog, before the application
// object exists, keeps those lines and passes everything else on.
void StartProtocolLog();
[[nodiscard]] QStringList ProtocolLog();

// Whether the compositor's keyboard is on the window: its last word on the keyboard's focus is an
// enter on the window's surface. Qt counts a window active as soon as it gives the activation to
// it itself, as when a child window closes, before the compositor has moved the keyboard there:
// keys typed in between go to the closed window.
[[nodiscard]] bool HasCompositorKeyboard(QWindow* window);

// Returns once the compositor has handled every request the program has made so far (a
// round trip of the program's connection, on a queue of its own beside Qt's): what the seat does
// next then reaches a compositor that has, for instance, begun the move the program asked for.
void AwaitCompositor();

// The titles the program gave the window's toplevel, in order (xdg_toplevel.set_title).
[[nodiscard]] QStringList TitlesSent(QWindow* window);

} // namespace zelvato::test
