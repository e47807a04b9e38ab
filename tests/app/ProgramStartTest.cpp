// The program's own start-up, as main() runs it: the application's identity for the desktop, its
// icon and its style.
#include "ProgramStart.h"
#include "Platform.h"
#include "Unit1.h"

#include <QApplication>
#include <QProxyStyle>
#include <QTest>

using namespace zelvato;

class ProgramStartTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareFontEngine(); }

private slots:
    void setsUpTheApplicationAsTheDesktopKnowsIt() {
        const QString platformStyle = QApplication::style()->name();
        SetUpApplication();

        QCOMPARE(QApplication::applicationName(), QStringLiteral("Zelvato"));
        // The desktop entry's name, by which the desktop matches the window to its launcher.
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("example.quorinex.Zelvato"));

        const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
        for (int side : {16, 32, 48})
            QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));

        // The style is the one the platform gives, behind the program's proxy.
        const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(proxy);
        QCOMPARE(proxy->baseStyle()->name(), platformStyle);

        // The window takes the application's icon.
        TForm1 form;
        QCOMPARE(form.windowIcon().availableSizes(), sizes);
    }
};

QTEST_MAIN(ProgramStartTest)
#include "ProgramStartTest.moc"
