#include "Fonts.h"

#include "Platform.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace zelvato {

namespace {

QString FindTahoma() {
    // The installed families, without fontconfig's substitutes; asking loads no font. (hasFamily()
    // would also resolve the name as an alias, a second full fontconfig match at start-up.)
    const QString tahoma = QStringLiteral("Tahoma");
    if (QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive))
        return tahoma;
    const QString bundled = HostTahomaFile();
    if (!bundled.isEmpty() && QFile::exists(bundled)) {
        const int id = QFontDatabase::addApplicationFont(bundled);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    return {};
}

} // namespace

QFont TahomaFont(int pixelHeight) {
    static const QString family = FindTahoma();
    QFont font;
    if (family.isEmpty())
        font.setStyleHint(QFont::SansSerif);
    else
        font.setFamily(family);
    font.setPixelSize(pixelHeight);
    font.setHintingPreference(ProgramHinting());
    return font;
}

} // namespace zelvato
