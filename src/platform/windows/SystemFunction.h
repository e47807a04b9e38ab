#pragma once
// Windows only, and free of Qt.

#include <windows.h>

namespace zelvato {

// A function of a system library, looked up when asked for, so that a program that calls it
// still starts on a Windows without it; nullptr there. The library comes from the system
// folder only, never from beside the program or from the working folder.
template <typename Function>
[[nodiscard]] Function SystemFunction(const wchar_t* library, const char* name) {
    HMODULE module = LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module
               ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

} // namespace zelvato
