#include "Platform.h"

#include <QImage>
#include <QPixmap>

#include <string>

#include <windows.h>

namespace zelvato {

bool ExecutableIcon::load(QStringView name) {
    release();
    const std::wstring resource = name.toString().toStdWString();
    // Width and height 0 with LR_DEFAULTSIZE: the system's icon size (SM_CXICON), which follows
    // the screen's pixels per inch.
    handle_ =
        LoadImageW(GetModuleHandleW(nullptr), resource.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
    if (handle_)
        icon_ = QIcon(QPixmap::fromImage(QImage::fromHICON(static_cast<HICON>(handle_))));
    return handle_ != nullptr;
}

void ExecutableIcon::release() {
    icon_ = QIcon();
    if (handle_)
        DestroyIcon(static_cast<HICON>(handle_));
    handle_ = nullptr;
}

} // namespace zelvato
