#pragma once

#include <cstdint>

// Windows only, and free of Qt so that it can be checked with the Windows headers alone.

namespace zelvato {

// Asks the Windows shell to "open" the address for the owner window, in a normal window state.
void ShellOpen(std::uintptr_t ownerWindow, const wchar_t* address);

} // namespace zelvato
