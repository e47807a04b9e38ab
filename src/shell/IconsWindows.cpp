#include "IconsWindows.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace zelvato {

void* LoadResourceIcon(const wchar_t* name) {
    // Width and height 0 with LR_DEFAULTSIZE: the system's icon size (SM_CXICON), which follows
    // the screen's pixels per inch.
    return LoadImageW(GetModuleHandleW(nullptr), name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
}

void FreeResourceIcon(void* icon) {
    if (icon)
        DestroyIcon(static_cast<HICON>(icon));
}

} // namespace zelvato
