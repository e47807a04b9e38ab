/*
 * Checks the style CreateApplicationStyle() returns from two sides: the icons it draws and the
 * base style beneath its proxy. The icon rows compare it, sizes first and then pixels, with a
 * plain style built by name. Both tests read the style QApplication currently has, so the one that
 * switches it ends by restoring it.
 */
#include "ApplicationStyle.h"

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <memory>

using namespace zelvato;

class ApplicationStyleTest : public QObject {
    Q_OBJECT

private slots:
    // The overflow icon is loaded late, not changed: drawn, it is the default style's own.
    void looksAsThePlatformStyle_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("side");
        QTest::newRow("menu bar overflow, 8")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 8;
        QTest::newRow("menu bar overflow, 16")
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
        QTest::newRow("error dialog icon") << int(QStyle::SP_MessageBoxCritical) << 32;
    }

    void looksAsThePlatformStyle() {
        QFETCH(int, which);
        QFETCH(int, side);
        const auto pixmap = static_cast<QStyle::StandardPixmap>(which);
        const std::unique_ptr<QStyle> style(CreateApplicationStyle());
        // A separate instance made from the running style's name, so the expected icon does not
        // come through the object under test.
        const std::unique_ptr<QStyle> platform(
            QStyleFactory::create(QApplication::style()->name()));
        QVERIFY(platform);

        const QIcon ours = style->standardIcon(pixmap);
        const QIcon theirs = platform->standardIcon(pixmap);
        // Two null icons would both list no sizes and compare equal.
        QVERIFY(!theirs.isNull());
        QCOMPARE(ours.availableSizes(), theirs.availableSizes());
        const QImage drawn = ours.pixmap(QSize(side, side)).toImage();
        QVERIFY(!drawn.isNull());
        QCOMPARE(drawn, theirs.pixmap(QSize(side, side)).toImage());
    }

    // Whatever style the application was given (here as -style would give it) stays underneath.
    void keepsTheStyleTheApplicationHas() {
        const QString before = QApplication::style()->name();
        // Must come before CreateApplicationStyle(), which is expected to pick up this style.
        QApplication::setStyle(QStringLiteral("Windows"));
        const std::unique_ptr<QStyle> style(CreateApplicationStyle());
        auto* proxy = qobject_cast<QProxyStyle*>(style.get());
        QVERIFY(proxy);
        // The style factory names a style by its key in lower case, so "Windows" reads back as
        // "windows".
        QCOMPARE(proxy->baseStyle()->name(), QStringLiteral("windows"));
        QApplication::setStyle(before);
    }
};

QTEST_MAIN(ApplicationStyleTest)
#include "ApplicationStyleTest.moc"
