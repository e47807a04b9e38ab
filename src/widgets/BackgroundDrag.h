#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;
class QWindow;

namespace zelvato {

// The drag of a window by its background, for a window that closes as soon as it loses
// activation (the about box): the drag must not close it. A window manager or compositor that
// drags a window holds the keyboard meanwhile, and Qt sees the window lose activation though the
// window system still counts it as the active one. The drag runs from the press until the
// window is activated again.
//
// A drag can also end without the window being activated again: Qt 6.4 on Wayland settles
// activation only after a round trip to the compositor, and on a busy machine the user's click
// on another of the program's windows comes first. A window kept open through its drag then
// closes when another of the program's windows takes the focus, as it would have on losing
// activation.
class BackgroundDrag : public QObject {
public:
    // Whether the window system still counts the window as the active one
    // (IsActiveForWindowSystem, or what a test says).
    using StillActive = std::function<bool()>;

    BackgroundDrag(QWidget* window, StillActive stillActive);

    // A left press on the window's background: the drag begins (the caller hands the window
    // system the move).
    void begin();

    // Asked when the window loses activation: true where the loss is the drag's own, and the
    // window stays open.
    [[nodiscard]] bool ownsDeactivation();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusWindowChanged(QWindow* focus);

    QPointer<QWidget> window_;
    StillActive stillActive_;
    bool dragging_ = false;
    bool keptOpen_ = false; // through a deactivation, until the window is activated again
};

} // namespace zelvato
