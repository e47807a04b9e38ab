#include "ClickLabel.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zelvato;

namespace {

// A plain label and a link, as a dialog holds them.
struct Labels {
    QWidget window;
    ClickLabel* plain = new ClickLabel;
    ClickLabel* link = new ClickLabel;

    Labels() {
        auto* layout = new QVBoxLayout(&window);
        plain->setText(QStringLiteral("Version 2.0\r\nBuilt today"));
        link->setText(QStringLiteral("The maker\r\nof it"));
        link->setLink(true);
        layout->addWidget(plain);
        layout->addWidget(link);
        window.resize(240, 100);
    }
};

} // namespace

class ClickLabelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Labels> labels;

private slots:
    void init() {
        labels = std::make_unique<Labels>();
        labels->window.show();
        labels->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&labels->window));
    }
    void cleanup() { labels.reset(); }

    // A click is a left press and release both inside it; a press that ends elsewhere, or
    // another button, is none. The second click of a double click is not another one, as a
    // screen reader that sees no pointer move after its click clicks again at once.
    void clicksOnlyOnALeftPressAndReleaseInside_data() {
        QTest::addColumn<bool>("link");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("releaseOffset"); // from the press, in the label
        QTest::addColumn<int>("clicks");
        for (const bool link : {true, false}) {
            const QByteArray kind = link ? "link, " : "plain, ";
            QTest::newRow(kind + "pressed and released on it")
                << link << int(Qt::LeftButton) << QPoint(2, 1) << 1;
            QTest::newRow(kind + "released to its right")
                << link << int(Qt::LeftButton) << QPoint(600, 0) << 0;
            QTest::newRow(kind + "released above it")
                << link << int(Qt::LeftButton) << QPoint(0, -40) << 0;
            QTest::newRow(kind + "right button") << link << int(Qt::RightButton) << QPoint() << 0;
            QTest::newRow(kind + "double click") << link << int(Qt::LeftButton) << QPoint() << 1;
        }
    }

    void clicksOnlyOnALeftPressAndReleaseInside() {
        QFETCH(bool, link);
        QFETCH(int, button);
        QFETCH(QPoint, releaseOffset);
        QFETCH(int, clicks);
        ClickLabel* label = link ? labels->link : labels->plain;
        QSignalSpy clicked(label, &ClickLabel::clicked);
        const QPoint press(3, 3);
        if (QByteArray(QTest::currentDataTag()).endsWith("double click")) {
            // As a widget gets one: press, release, the second press as a double click, release.
            QTest::mouseClick(label, Qt::LeftButton, {}, press);
            QMouseEvent second(QEvent::MouseButtonDblClick, press, label->mapToGlobal(press),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(label, &second);
            QTest::mouseRelease(label, Qt::LeftButton, {}, press);
        } else {
            QTest::mousePress(label, Qt::MouseButton(button), {}, press);
            QTest::mouseRelease(label, Qt::MouseButton(button), {}, press + releaseOffset);
        }
        QCOMPARE(clicked.count(), clicks);
    }

    // Its mouse presses stay with it, as a Windows label's do: the window under it sees none.
    void keepsItsMousePresses() {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3),
                          labels->plain->mapToGlobal(QPointF(3, 3)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(labels->plain, &press);
        QVERIFY(press.isAccepted());
    }

    // A link is a Tab stop that Enter (the keypad's too) clicks once, a held Enter not again;
    // Space and Enter with a modifier do nothing. A plain label takes no focus.
    void aLinkIsATabStopThatEnterClicks() {
        QCOMPARE(labels->plain->focusPolicy(), Qt::NoFocus);
        QCOMPARE(labels->link->focusPolicy(), Qt::StrongFocus);
        ClickLabel* link = labels->link;
        link->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(link, &ClickLabel::clicked);
        QTest::keyClick(link, Qt::Key_Space);
        QTest::keyClick(link, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(link, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(clicked.count(), 0);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
        QTest::keyEvent(QTest::KeyAction::Press, link, Qt::Key_Enter, Qt::KeypadModifier);
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QString(), true);
        QApplication::sendEvent(link, &repeated);
        QCOMPARE(clicked.count(), 2);

        // Made plain again, it is no Tab stop and Enter is nothing to it.
        link->setLink(false);
        QCOMPARE(link->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(clicked.count(), 2);
    }

    // The focus frame shows once the keyboard has moved the focus in the window, as in a
    // Windows dialog opened with the mouse.
    void theFocusFrameShowsOnceTheKeyboardMovedTheFocus() {
        ClickLabel* link = labels->link;
        link->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), link);
        const QImage unframed = link->grab().toImage();
        // Tab with nowhere else to go leaves the focus on it.
        QTest::keyClick(link, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        QVERIFY2(link->grab().toImage() != unframed, "no focus frame after Tab");
    }

    // A screen reader reads the text as one line; a link is a link it can follow by a press
    // action, a plain label static text with nothing to do.
    void screenReaderReadsTheTextAndFollowsALink() {
        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(labels->link);
        QVERIFY(link);
        QCOMPARE(link->role(), QAccessible::Link);
        QVERIFY(link->state().linked);
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("The maker of it"));
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QSignalSpy clicked(labels->link, &ClickLabel::clicked);
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);

        QAccessibleInterface* plain = QAccessible::queryAccessibleInterface(labels->plain);
        QCOMPARE(plain->role(), QAccessible::StaticText);
        QVERIFY(!plain->state().linked);
        QCOMPARE(plain->text(QAccessible::Name), QStringLiteral("Version 2.0 Built today"));
        QVERIFY(!plain->actionInterface() || plain->actionInterface()->actionNames().isEmpty());
        QSignalSpy plainClicked(labels->plain, &ClickLabel::clicked);
        if (plain->actionInterface())
            plain->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(plainClicked.count(), 0);

        // A name given outright stands.
        labels->link->setAccessibleName(QStringLiteral("Maker's page"));
        QCOMPARE(link->text(QAccessible::Name), QStringLiteral("Maker's page"));
    }
};

QTEST_MAIN(ClickLabelTest)
#include "ClickLabelTest.moc"
