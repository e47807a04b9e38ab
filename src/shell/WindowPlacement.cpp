/*
 * Centres a window, frame included, in its screen's available area.
 */
#include "WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace zelvato {

void CenterOnScreen(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // Sized first, because the centring below uses the resulting size.
    window->adjustSize();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace zelvato
