#include "Platform.h"

#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace zelvato {

bool DisplayAvailable() {
    return true; // a Windows session always has its desktop
}

const char* PreferredWindowSystem(int, char**) {
    return nullptr; // Windows has the one
}

void ShowEmptyTitle(QWidget* window) {
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

bool StartSystemMove(QWidget* window) {
    // Qt releases the mouse capture and posts the window WM_SYSCOMMAND with SC_DRAGMOVE, whose
    // loop moves it until the button comes up.
    QWindow* handle = window->windowHandle();
    return handle && handle->startSystemMove();
}

bool IsActiveForWindowSystem(QWidget* window) {
    return GetForegroundWindow() == reinterpret_cast<HWND>(window->winId());
}

} // namespace zelvato
