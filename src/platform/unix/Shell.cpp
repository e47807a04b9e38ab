#include "Platform.h"

#include <QDesktopServices>
#include <QUrl>

namespace zelvato {

void OpenUrl(QWidget* /*owner*/, const QString& address) {
    // The desktop's own opener starts the browser in a process of its own: no shell command line
    // is built, and nothing here waits for it.
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace zelvato
