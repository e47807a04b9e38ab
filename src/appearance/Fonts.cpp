/*
 * Supplies the program's Tahoma font and measures how far glyph ink spills outside the box its
 * metrics promise. The family is resolved once, from the installed fonts or from a file registered
 * with the process, while size and hinting are applied on each call. The overhang functions work
 * on whatever font they are given.
 */
#include "Fonts.h"

#include "Platform.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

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
        // For a file that cannot be loaded the id is -1 and its family list is empty, so the
        // search ends in the empty result.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    return {};
}

} // namespace

QFont TahomaFont(int pixelHeight) {
    // Kept for the life of the process, a failed search included. The first call needs the
    // QGuiApplication to exist, as the font database does.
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

int InkOverhang(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    qreal overhang = 0;
    for (const QString& line : QString(text)
                                   .replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                   .split(QLatin1Char('\n'))) {
        if (line.isEmpty())
            continue;
        const QRectF ink = metrics.tightBoundingRect(line);
        // The rectangle is relative to the start of the baseline, with y growing downwards, so ink
        // above it has a negative top. Ink from -1.2 to 40.5 on an advance of 40 reaches out 1.2
        // and 0.5; the result is 2.
        overhang = std::max({overhang, -ink.left(), ink.right() - metrics.horizontalAdvance(line),
                             -ink.top() - metrics.ascent(), ink.bottom() - metrics.descent()});
    }
    return static_cast<int>(std::ceil(overhang));
}

int LeftInkOverhang(const QFont& font, const QString& text) {
    return static_cast<int>(
        std::ceil(std::max(0.0, -QFontMetricsF(font).tightBoundingRect(text).left())));
}

} // namespace zelvato
