#include "Platform.h"
#include "ShellExecuteHook.h"

#include <QWidget>

// windows.h before the headers that build on it.
#include <windows.h>

#include <shellapi.h>

namespace zelvato {

namespace {

void SystemShellExecute(std::uintptr_t ownerWindow, const wchar_t* verb, const wchar_t* file,
                        const wchar_t* parameters, const wchar_t* directory, int showCommand) {
    // The result is deliberately ignored: a link that cannot be opened changes nothing here.
    (void)ShellExecuteW(reinterpret_cast<HWND>(ownerWindow), verb, file, parameters, directory,
                        showCommand);
}

ShellExecuteFunction shellExecute = SystemShellExecute;

} // namespace

ShellExecuteFunction SetShellExecute(ShellExecuteFunction function) {
    const ShellExecuteFunction previous = shellExecute;
    shellExecute = function ? function : SystemShellExecute;
    return previous;
}

void OpenUrl(QWidget* owner, const QString& address) {
    // The shell "opens" the address for the owner window, in a normal window state.
    shellExecute(owner ? static_cast<std::uintptr_t>(owner->winId()) : 0, L"open",
                 reinterpret_cast<const wchar_t*>(address.utf16()), nullptr, nullptr,
                 SW_SHOWNORMAL);
}

} // namespace zelvato
