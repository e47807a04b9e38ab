#include "ShellOpenWindows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

namespace zelvato {

void ShellOpen(std::uintptr_t ownerWindow, const wchar_t* address) {
    // The result is deliberately ignored: a link that cannot be opened changes nothing here.
    (void)ShellExecuteW(reinterpret_cast<HWND>(ownerWindow), L"open", address, nullptr, nullptr,
                        SW_SHOWNORMAL);
}

} // namespace zelvato
