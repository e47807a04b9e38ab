#include "ProgramStart.h"

#include "ApplicationStyle.h"
#include "Icons.h"
#include "ZelvatoConfig.h"

#include <QApplication>

namespace zelvato {

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Zelvato"));
    QApplication::setApplicationVersion(QStringLiteral(ZELVATO_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZELVATO_APP_ID));
    QApplication::setWindowIcon(ApplicationIcon());
    QApplication::setStyle(CreateApplicationStyle());
}

} // namespace zelvato
