#pragma once

// Windows only, and free of Qt: what the shell needs of the Windows API, kept apart.

namespace zelvato {

// An icon group of the executable's own resources, by name (Windows matches resource names
// without regard to case), at the system's default icon size. The icon handle (an HICON), or
// nullptr when the executable has no such group. The caller frees it with FreeResourceIcon.
[[nodiscard]] void* LoadResourceIcon(const wchar_t* name);

void FreeResourceIcon(void* icon);

} // namespace zelvato
