#include "HostFonts.h"
#include "Platform.h"

namespace zelvato {

// Qt draws with FreeType and fontconfig already, hinted as the desktop asks, and the font files
// are where their paths say.
void PrepareFontEngine() {}

QFont::HintingPreference ProgramHinting() {
    return QFont::PreferDefaultHinting;
}

QString HostTahomaFile() {
    return QString::fromUtf8(host::kTahomaFile);
}

} // namespace zelvato
