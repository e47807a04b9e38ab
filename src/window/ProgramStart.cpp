#include "ProgramStart.h"

#include "Icons.h"

#include <QApplication>

namespace zelvato {

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Zelvato"));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.quorinex.Zelvato"));
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace zelvato
