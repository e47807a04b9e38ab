// The about box through a drag by its background, on a platform where the window system's drag
// takes activation from it (X11 and Wayland): which losses of activation close it. The window
// system's side is stood in for, so that each row is the order of events that row names.
#include "AboutU.h"
#include "CountingAboutForm.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace zelvato;
using zelvato::test::CountingAboutForm;

class AboutBoxDragTest : public QObject {
    Q_OBJECT

    // The window the box opens over, as the main window would be.
    std::unique_ptr<QWidget> owner;

    static void ProcessDeferredDeletes() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void init() {
        owner = std::make_unique<QWidget>();
        owner->show(); // which activates it, once
        QVERIFY(QTest::qWaitForWindowActive(owner.get()));
    }

    void cleanup() {
        owner.reset();
        ProcessDeferredDeletes();
        QCOMPARE(AboutForm, nullptr);
    }

    // A window manager or compositor that drags the box takes the keyboard, and Qt sees the box
    // lose activation though the window system still counts it active: that keeps it open. The
    // drag is over at the box's next activation, or, where it ended without one (Qt 6.4 on
    // Wayland, under load), when another of the program's windows takes the focus while the
    // window system no longer counts the box active.
    void aDragKeepsTheBoxOpenUntilItIsOver_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("activeInDrag");   // as the window system says when Qt deactivates
        QTest::addColumn<bool>("activatedAgain"); // the drag ended with the box activated again
        QTest::addColumn<bool>("activeAtClick");  // as it says when the main window is clicked
        QTest::addColumn<bool>("openAfterDeactivation");
        QTest::addColumn<bool>("openAfterClick");
        QTest::newRow("no drag: losing activation closes")
            << false << true << false << false << false << false;
        QTest::newRow("a drag that the window system no longer counts: closes")
            << true << false << false << false << false << false;
        QTest::newRow("a drag that ended unseen, then the main window clicked: closes")
            << true << true << false << false << true << false;
        QTest::newRow("a drag still under way as the main window takes the focus: stays")
            << true << true << false << true << true << true;
        QTest::newRow("a drag ended by activation, then the main window clicked: closes")
            << true << true << true << false << true << false;
        QTest::newRow("a drag ended by activation, then any deactivation closes")
            << true << true << true << true << true << false;
    }

    void aDragKeepsTheBoxOpenUntilItIsOver() {
        QFETCH(bool, pressed);
        QFETCH(bool, activeInDrag);
        QFETCH(bool, activatedAgain);
        QFETCH(bool, activeAtClick);
        QFETCH(bool, openAfterDeactivation);
        QFETCH(bool, openAfterClick);
        // Where the window system's drag took the keyboard, as Qt sees it: another window.
        QWidget elsewhere;
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));

        // The box as the user's click leaves it: active, as Qt's widgets see it too.
        QPointer<CountingAboutForm> box = new CountingAboutForm(owner.get());
        box->show();
        QVERIFY(QTest::qWaitForWindowActive(box.data()));
        QTRY_VERIFY(box->isActiveWindow());
        const auto open = [&] {
            ProcessDeferredDeletes();
            return box && box->isVisible();
        };
        if (pressed) {
            const QPoint background(4, box->height() - 4);
            QTest::mousePress(box.data(), Qt::LeftButton, {}, background);
            QTest::mouseRelease(box.data(), Qt::LeftButton, {}, background);
            QCOMPARE(box->moves, 1);
        }
        box->activeForWindowSystem = activeInDrag;
        // Each activation counts once the focus is there: QWindow::isActive() is also true of
        // the owner of the focused box.
        const auto activate = [](QWidget* window) {
            window->activateWindow();
            return QTest::qWaitFor(
                [&] { return QGuiApplication::focusWindow() == window->windowHandle(); });
        };
        QVERIFY(activate(&elsewhere));
        QCOMPARE(open(), openAfterDeactivation);
        if (!openAfterDeactivation)
            return;
        if (activatedAgain)
            QVERIFY(activate(box.data()));
        box->activeForWindowSystem = activeAtClick;
        QVERIFY(activate(owner.get()));
        QCOMPARE(open(), openAfterClick);
        if (box)
            box->close();
    }
};

QTEST_MAIN(AboutBoxDragTest)
#include "AboutDragTest.moc"
