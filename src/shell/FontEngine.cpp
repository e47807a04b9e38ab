#include "FontEngine.h"

namespace zelvato {

// On Linux Qt draws with FreeType and fontconfig already.
void PrepareFontEngine() {}

QString HostFontFile(const QString& linuxPath) {
    return linuxPath;
}

} // namespace zelvato
