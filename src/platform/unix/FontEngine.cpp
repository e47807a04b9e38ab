#include "Platform.h"

namespace zelvato {

// Qt draws with FreeType and fontconfig already, hinted as the desktop asks, and the font files
// are where their paths say.
void PrepareFontEngine() {}

QFont::HintingPreference ProgramHinting() {
    return QFont::PreferDefaultHinting;
}

QString HostFontFile(const QString& linuxPath) {
    return linuxPath;
}

} // namespace zelvato
