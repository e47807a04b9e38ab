/*
 * Centres a window and reports pixel density, both from the screen Qt gives for the widget.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace zelvato {

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // Must come before frameGeometry() is read, or the window would be centred by its old size.
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

int ScreenPixelsPerInch(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    if (!screen)
        return 96;
    // 96 dpi at a ratio of 1.5 and 144 dpi at a ratio of 1 both give 144.
    return qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio());
}

} // namespace zelvato
