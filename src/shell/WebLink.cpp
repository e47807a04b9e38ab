#include "WebLink.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include "ShellOpenWindows.h"
#else
#include <QDesktopServices>
#include <QUrl>
#endif

namespace zelvato {

void OpenWebPage(QWidget* owner, const HiddenText& address) {
    const QString url = DecodeHiddenText(address);
#ifdef Q_OS_WIN
    ShellOpen(owner ? static_cast<std::uintptr_t>(owner->winId()) : 0,
              reinterpret_cast<const wchar_t*>(url.utf16()));
#else
    // The desktop's own opener starts the browser in a process of its own: no shell command line
    // is built, and nothing here waits for it.
    Q_UNUSED(owner);
    QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
#endif
}

} // namespace zelvato
