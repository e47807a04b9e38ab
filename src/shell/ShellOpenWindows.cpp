/*
 * Opens addresses through a replaceable function pointer, which starts out as the wrapper around
 * ShellExecuteW. ShellOpen fills in the fixed arguments and calls whatever is installed at that
 * moment.
 */
#include "ShellOpenWindows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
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

void ShellOpen(std::uintptr_t ownerWindow, const wchar_t* address) {
    shellExecute(ownerWindow, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

ShellExecuteFunction SetShellExecute(ShellExecuteFunction function) {
    const ShellExecuteFunction previous = shellExecute;
    // The pointer is never null, so ShellOpen calls it unchecked; passing the returned previous
    // function back in restores it.
    shellExecute = function ? function : SystemShellExecute;
    return previous;
}

} // namespace zelvato
