// A suite that crashes in the second row of its second function, on purpose: its run must end
// saying what it was checking (support/*/CrashReport.cpp, which every Qt suite links).

#include <QObject>
#include <QTest>

#include <cstdint>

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
        // A store to the first page, which no program owns: an access violation on every
        // platform, and not a null pointer, which UndefinedBehaviorSanitizer would report and
        // end the program over itself, as no crash does.
        if (crash) {
            volatile std::uintptr_t firstPage = 8; // a value the compiler cannot see through
            *reinterpret_cast<volatile int*>(firstPage) = 1;
        }
    }
};

QTEST_MAIN(CrashReportTest)
#include "CrashReportTest.moc"
