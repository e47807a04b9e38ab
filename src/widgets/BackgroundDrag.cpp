/*
 * Tracks a drag in two flags: begin() sets the first, ownsDeactivation() sets the second when it
 * excuses a loss, and reactivation clears both through the event filter.
 */
#include "BackgroundDrag.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace zelvato {

BackgroundDrag::BackgroundDrag(QWidget* window, StillActive stillActive)
    : QObject(window), window_(window), stillActive_(std::move(stillActive)) {
    window->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &BackgroundDrag::focusWindowChanged);
}

void BackgroundDrag::begin() {
    dragging_ = true;
}

bool BackgroundDrag::ownsDeactivation() {
    if (dragging_ && stillActive_()) {
        // Remembered only once a loss is excused, so a press alone never lets focusWindowChanged()
        // close the window.
        keptOpen_ = true;
        return true;
    }
    return false;
}

bool BackgroundDrag::eventFilter(QObject* watched, QEvent* event) {
    // The drag is over once the window system hands the keyboard back.
    if (watched == window_ && event->type() == QEvent::WindowActivate) {
        dragging_ = false;
        keptOpen_ = false;
    }
    // The filter only watches; the window still receives its event.
    return false;
}

void BackgroundDrag::focusWindowChanged(QWindow* focus) {
    // A null focus means no window of this program has it, which closes nothing here.
    if (keptOpen_ && window_ && focus && focus != window_->windowHandle() && window_->isVisible() &&
        !stillActive_())
        window_->close();
}

} // namespace zelvato
