#include "FontEngine.h"

namespace zelvato {

// On Linux Qt draws with FreeType and fontconfig already.
void PrepareFontEngine() {}

QFont::HintingPreference ProgramHinting() {
    return QFont::PreferDefaultHinting;
}

QString HostFontFile(const QString& linuxPath) {
    return linuxPath;
}

} // namespace zelvato
