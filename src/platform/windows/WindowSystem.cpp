#include "Platform.h"

#include <QWidget>

#include <windows.h>

namespace zelvato {

bool DisplayAvailable() {
    return true; // a Windows session always has its desktop
}

void ShowEmptyTitle(QWidget* window) {
    SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

bool IsActiveForWindowSystem(QWidget* window) {
    return GetForegroundWindow() == reinterpret_cast<HWND>(window->winId());
}

} // namespace zelvato
