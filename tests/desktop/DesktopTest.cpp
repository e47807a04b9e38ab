// The converter on a real X server with a real window manager, driven through the X server
// (xdotool) as a person would: window manager drags, activation by other programs, the frame.
#include "AboutU.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace zelvato;

namespace {

// One xdotool command, run to its end; the X server queues what it sends for this program.
void Xdotool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        qFatal("xdotool %s failed", qPrintable(arguments.join(' ')));
}

QString XdotoolOutput(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void MoveMouseTo(QPoint global) {
    // Not --sync: it waits for a motion that never comes when the pointer is already there.
    Xdotool({"mousemove", QString::number(global.x()), QString::number(global.y())});
    QTest::qWait(50);
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The _NET_WM_NAME and WM_NAME the window manager reads, through xprop.
QString WindowManagerTitle(QWidget* window) {
    QProcess process;
    process.start(QStringLiteral("xprop"), {"-id", QString::number(window->winId()),
                                            "_NET_WM_NAME", "WM_NAME"});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    TAboutForm* openActiveAbout() {
        form->findChild<QAction*>(QStringLiteral("About2"))->trigger();
        TAboutForm* box = AboutForm;
        if (!box || !QTest::qWaitForWindowActive(box))
            qFatal("the about box did not become active");
        return box;
    }

    // A point of the main window that the about box, centred on the screen, never covers.
    QPoint StatusBarPoint() const { return form->mapToGlobal(QPoint(20, form->height() - 10)); }

    template <typename T = QLineEdit>
    T* field(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        form = test::ShowActiveMainWindow();
        QTest::qWait(200); // let the window manager finish placing and decorating it
    }

    void cleanup() {
        if (AboutForm)
            AboutForm->close();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(AboutForm, nullptr);
    }

    void draggingTheBackgroundMovesTheBoxAndKeepsItOpen() {
        QPointer<TAboutForm> box = openActiveAbout();
        const QPoint before = box->frameGeometry().topLeft();
        const QPoint grip = box->mapToGlobal(QPoint(8, box->height() - 8));

        MoveMouseTo(grip);
        Xdotool({"mousedown", "1"});
        QTest::qWait(300); // the box asks the window manager to take over the drag
        for (int step = 1; step <= 8; ++step) {
            MoveMouseTo(grip + QPoint(10 * step, 6 * step));
            QTest::qWait(30);
            QVERIFY2(box, "the box closed during the drag");
        }
        Xdotool({"mouseup", "1"});
        QTest::qWait(500);

        QVERIFY2(box, "the box closed after the drag");
        QVERIFY(box->isVisible());
        const QPoint moved = box->frameGeometry().topLeft() - before;
        // Window managers start the move from where they see the pointer: a few pixels' slack.
        QVERIFY2(qAbs(moved.x() - 80) <= 8 && qAbs(moved.y() - 48) <= 8,
                 qPrintable(QStringLiteral("moved by %1, %2").arg(moved.x()).arg(moved.y())));
        QTRY_VERIFY(box->isActiveWindow());

        // And it still closes when the user really turns to another window.
        MoveMouseTo(StatusBarPoint());
        Xdotool({"click", "1"});
        QTRY_VERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
    }

    void clickingTheMainWindowClosesAndDestroysTheBox() {
        QPointer<TAboutForm> box = openActiveAbout();
        MoveMouseTo(StatusBarPoint());
        Xdotool({"click", "1"});
        QTRY_VERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
        QTRY_VERIFY(form->isActiveWindow());
        QCOMPARE(FocusName(), QStringLiteral("Edit1")); // the box handed activation back
    }

    void escapeClosesTheBoxAndLeavesNoneAlive() {
        for (int round = 0; round < 3; ++round) {
            QPointer<TAboutForm> box = openActiveAbout();
            Xdotool({"key", "Escape"});
            QTRY_VERIFY(box.isNull());
        }
        QCOMPARE(AboutForm, nullptr);
        QCOMPARE(form->findChildren<TAboutForm*>().size(), 0);
    }

    void theBoxFrameHasAnEmptyTitle() {
        TAboutForm* box = openActiveAbout();
        // xprop prints an empty text as nothing after the "=".
        const QString title = WindowManagerTitle(box);
        QVERIFY2(title.split('\n', Qt::SkipEmptyParts) ==
                     QStringList({"_NET_WM_NAME(UTF8_STRING) = ", "WM_NAME(STRING) = "}),
                 qPrintable(title));
    }

    void comingBackFromAnotherProgramKeepsTheFocus() {
        QTest::mouseClick(field<QRadioButton>("RadioButton2"), Qt::LeftButton, {}, QPoint(8, 8));
        MoveMouseTo(field("Edit5")->mapToGlobal(QPoint(5, 5)));
        Xdotool({"click", "1"});
        QTRY_COMPARE(FocusName(), QStringLiteral("Edit5"));

        // Another program's window takes activation, then the user clicks back.
        QProcess other;
        other.start(QStringLiteral("xmessage"), {"-name", "zelvato-other", "another program"});
        QVERIFY(other.waitForStarted());
        const QString otherWindow =
            XdotoolOutput({"search", "--sync", "--onlyvisible", "--classname", "zelvato-other"})
                .section('\n', 0, 0);
        QVERIFY(!otherWindow.isEmpty());
        Xdotool({"windowactivate", "--sync", otherWindow});
        QTRY_VERIFY(!form->isActiveWindow());

        Xdotool({"windowactivate", "--sync", QString::number(form->winId())});
        QTRY_VERIFY(form->isActiveWindow());
        QTRY_COMPARE(FocusName(), QStringLiteral("Edit5"));
        other.kill();
        other.waitForFinished();
    }

    void tabAndShiftTabThroughEveryStop() {
        const QStringList order = {"RadioButton1", "RadioButton2", "Edit1", "Edit2", "Edit3",
                                   "Button1", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                   "Edit9", "Edit10", "Edit11", "Edit12", "RadioButton3",
                                   "RadioButton4"};
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        for (int hop = 1; hop <= order.size(); ++hop) {
            Xdotool({"key", "Tab"});
            QTRY_COMPARE(FocusName(), order.at((2 + hop) % order.size()));
        }
        for (int hop = 1; hop <= order.size(); ++hop) {
            Xdotool({"key", "shift+Tab"});
            QTRY_COMPARE(FocusName(), order.at(((2 - hop) % order.size() + order.size()) %
                                               order.size()));
        }
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
