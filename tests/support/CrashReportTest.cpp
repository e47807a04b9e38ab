// A suite that crashes in the second row of its second function, on purpose: its run must end
// saying what it was checking (support/*/CrashReport.cpp, which every Qt suite links).

#include <QObject>
#include <QTest>

class CrashReportTest : public QObject {
    Q_OBJECT

private slots:
    void passes() {}

    void crashesInItsSecondRow_data() {
        QTest::addColumn<bool>("crash");
        QTest::newRow("a row that passes") << false;
        QTest::newRow("the row that crashes") << true;
    }

    void crashesInItsSecondRow() {
        QFETCH(bool, crash);
        if (crash) {
            volatile int* nowhere = nullptr;
            *nowhere = 1;
        }
    }
};

QTEST_MAIN(CrashReportTest)
#include "CrashReportTest.moc"
