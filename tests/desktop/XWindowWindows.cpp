#include "XWindow.h"

#include <QWidget>

#include <windows.h>

namespace zelvato::test {

QString XWindowOf(const QWidget* window) {
    // Wine's X11 driver keeps the X window of each top-level window in this property.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    const auto xid = reinterpret_cast<quintptr>(GetPropW(hwnd, L"__wine_x11_whole_window"));
    return xid ? QString::number(xid) : QString();
}

QString HostProgram(const char* name) {
    // Wine starts a Linux program given by its Linux path.
    return QStringLiteral("/usr/bin/") + QString::fromLatin1(name);
}

} // namespace zelvato::test
