// The window's font is found whichever folder the program starts in: a program started from its
// Start menu entry or from a folder under C: runs with the current drive C:, where a path
// without a drive letter does not lead to the bundled Tahoma.
#include "Fonts.h"
#include "Platform.h"

#include <QDir>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QTest>
#include <QTextLayout>

using namespace zelvato;

class FontsTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareFontEngine(); }

private slots:
    void tahomaIsFoundWhateverTheCurrentFolder() {
        // Before the first font is asked for: the family is looked for once.
        // The root of the system drive on Windows (C:/), where a path without a drive would lead.
        QVERIFY(QDir::setCurrent(QDir::rootPath()));
        for (int pixels : {11, 13, 15, 16}) {
            const QFontInfo drawn(TahomaFont(pixels));
            QVERIFY2(drawn.family().contains(QLatin1String("Tahoma"), Qt::CaseInsensitive),
                     qPrintable(drawn.family()));
            QCOMPARE(drawn.pixelSize(), pixels);
        }
    }

    // Letters stand where the font's design puts them, within a device pixel, along a whole
    // line: hinting that rounds each advance spaces letters unevenly ("Sola r-Hijri") and can
    // swallow a space.
    void lettersKeepTheDesignsSpacing_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        for (int pixels : {11, 13, 15, 16}) {
            QTest::addRow("mode, %d px", pixels)
                << pixels << QStringLiteral("Solar-Hijri To Gregorian");
            QTest::addRow("message, %d px", pixels)
                << pixels << QStringLiteral("The Solar-Hijri date can not be after 29-12-1406");
        }
    }

    void lettersKeepTheDesignsSpacing() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        const auto positions = [&text](const QFont& font) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QList<QPointF> all;
            for (const QGlyphRun& run : layout.lineAt(0).glyphRuns())
                all += run.positions();
            return all;
        };
        const QFont font = TahomaFont(pixels);
        QFont design = font; // the same text at the design's own advances, kerning included
        design.setHintingPreference(QFont::PreferNoHinting);
        const QList<QPointF> drawn = positions(font);
        const QList<QPointF> designed = positions(design);
        QCOMPARE(drawn.size(), designed.size());
        qreal worst = 0;
        for (qsizetype i = 0; i < drawn.size(); ++i)
            worst = std::max(worst, qAbs(drawn.at(i).x() - designed.at(i).x()));
        worst *= qApp->devicePixelRatio();
        QVERIFY2(worst <= 1.0, qPrintable(QStringLiteral("%1 device pixels off").arg(worst)));
    }
};

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
