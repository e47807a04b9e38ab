#pragma once

#include <cstdint>

// Windows only, and free of Qt: what the shell needs of the Windows API, kept apart.

namespace zelvato {

// Asks the Windows shell to "open" the address for the owner window, in a normal window state.
void ShellOpen(std::uintptr_t ownerWindow, const wchar_t* address);

// The shell call ShellOpen makes, with ShellExecuteW's parameters (the owner window as a number,
// the show command as an int). Replaceable so that a test can see what would reach the shell
// without starting a browser.
using ShellExecuteFunction = void (*)(std::uintptr_t ownerWindow, const wchar_t* verb,
                                      const wchar_t* file, const wchar_t* parameters,
                                      const wchar_t* directory, int showCommand);

// Installs a replacement for the shell call and returns the one it replaces; nullptr puts the
// system's ShellExecuteW back.
ShellExecuteFunction SetShellExecute(ShellExecuteFunction function);

} // namespace zelvato
