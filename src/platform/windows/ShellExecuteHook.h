#pragma once
// Windows only, and free of Qt: the seam where a test sees what would reach the shell without a
// browser starting.

#include <cstdint>

namespace zelvato {

// The shell call OpenUrl makes, with ShellExecuteW's parameters (the owner window as a number,
// the show command as an int).
using ShellExecuteFunction = void (*)(std::uintptr_t ownerWindow, const wchar_t* verb,
                                      const wchar_t* file, const wchar_t* parameters,
                                      const wchar_t* directory, int showCommand);

// Installs a replacement for the shell call and returns the one it replaces; nullptr puts the
// system's ShellExecuteW back.
ShellExecuteFunction SetShellExecute(ShellExecuteFunction function);

} // namespace zelvato
