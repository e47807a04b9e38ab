// The window's font is found whichever folder the program starts in: a program started from its
// Start menu entry or from a folder under C: runs with the current drive C:, where a path
// without a drive letter does not lead to the bundled Tahoma.
#include "FontEngine.h"
#include "Fonts.h"

#include <QDir>
#include <QFontInfo>
#include <QTest>

using namespace zelvato;

class FontsTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareFontEngine(); }

private slots:
    void tahomaIsFoundWhateverTheCurrentFolder() {
        // Before the first font is asked for: the family is looked for once.
        QVERIFY(QDir::setCurrent(QDir::rootPath()));
#ifdef Q_OS_WIN
        QVERIFY(QDir::setCurrent(QStringLiteral("C:/")));
#endif
        for (int pixels : {11, 13, 15, 16}) {
            const QFontInfo drawn(TahomaFont(pixels));
            QVERIFY2(drawn.family().contains(QLatin1String("Tahoma"), Qt::CaseInsensitive),
                     qPrintable(drawn.family()));
            QCOMPARE(drawn.pixelSize(), pixels);
        }
    }
};

QTEST_MAIN(FontsTest)
#include "FontsTest.moc"
