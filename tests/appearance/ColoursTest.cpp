/*
 * Checks two colour helpers on fixed tables: the contrast ratio of a pair, and the text colour
 * chosen for a background. Each _data function fills the rows that the test of the same name then
 * fetches by column name, once per row. The two tables share the greys on either side of the 4.5
 * limit, so the second shows the choice changing where the first shows the ratio crossing it.
 */
#include "Colours.h"

#include <QTest>

using namespace zelvato;

// Figures from the WCAG 2 definition of contrast, worked out by hand from the sRGB values.
class ColoursTest : public QObject {
    Q_OBJECT

private slots:
    void contrastRatio_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("either order") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("a colour on itself") << QColor(128, 0, 128) << QColor(128, 0, 128) << 1.0;
        QTest::newRow("purple on white") << QColor(128, 0, 128) << QColor(Qt::white) << 9.42;
        QTest::newRow("navy on white") << QColor(0, 0, 128) << QColor(Qt::white) << 16.01;
        // 4.48 and 4.54 lie on either side of 4.5, one grey step apart.
        QTest::newRow("#777 on white, just short")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("#767676 on white, just enough")
            << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    }

    void contrastRatio() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The table holds two decimals, so half a unit of the last one is the tolerance; a failure
        // prints four decimals to show how far off it was.
        QVERIFY2(qAbs(ContrastRatio(a, b) - ratio) < 0.005,
                 qPrintable(QString::number(ContrastRatio(a, b), 'f', 4)));
    }

    void readableTextKeepsThePreferredColourWhereItReads_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("preferred");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("dark grey on white reads")
            << QColor(Qt::white) << QColor(0x76, 0x76, 0x76) << QColor(0x76, 0x76, 0x76);
        QTest::newRow("white on white: black")
            << QColor(Qt::white) << QColor(Qt::white) << QColor(Qt::black);
        // White reaches only 4.48 here, while black reaches about 21 / 4.48 = 4.69.
        QTest::newRow("white on #777 falls short: black")
            << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << QColor(Qt::black);
        QTest::newRow("black on a dark face: white")
            << QColor(0x35, 0x35, 0x35) << QColor(Qt::black) << QColor(Qt::white);
    }

    void readableTextKeepsThePreferredColourWhereItReads() {
        QFETCH(QColor, background);
        QFETCH(QColor, preferred);
        QFETCH(QColor, expected);
        QCOMPARE(ReadableTextOn(background, preferred), expected);
    }
};

QTEST_APPLESS_MAIN(ColoursTest)
#include "ColoursTest.moc"
