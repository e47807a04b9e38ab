// The converter on a real X server with a real window manager, driven through the X server
// (xdotool) as a person would: window manager drags, activation by other programs, the frame,
// the keyboard. The same suite runs on Linux (xcb) and, as a Windows program, under Wine.
#include "AboutU.h"
#include "DesktopDriver.h"
#include "DesktopHost.h"
#include "Platform.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace zelvato;
using namespace zelvato::test;

namespace {

// The _NET_WM_NAME and WM_NAME the window manager reads, through xprop, as it prints them.
QString WindowManagerTitle(const QWidget* window) {
    return RunOnHost("xprop", {"-id", XWindowOf(window), "_NET_WM_NAME", "WM_NAME"});
}

// Leaves a file for the host once a widget has taken a mouse press: the program has then acted
// on it.
class PressWatch : public QObject {
public:
    PressWatch(QWidget* widget, QString file) : file_(std::move(file)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            QFile flag(file_);
            if (!flag.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(file_));
        }
        return false;
    }

private:
    QString file_;
};

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    TAboutForm* openActiveAbout() {
        form->findChild<QAction*>(QStringLiteral("About2"))->trigger();
        TAboutForm* box = AboutForm;
        if (!box)
            qFatal("no about box");
        WaitForKeyboard(box);
        return box;
    }

    // A point of the main window that the about box, centred on the screen, never covers.
    QPoint statusBarPoint() const {
        return ScreenPixels(form.get(), QPoint(20, form->height() - 10));
    }

    template <typename T = QLineEdit>
    T* field(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

    // Selects the second mode and clicks into Edit5 through the X server: a focus that no
    // activation of the window would give.
    void clickIntoEdit5InTheSecondMode() {
        QTest::mouseClick(field<QRadioButton>("RadioButton2"), Qt::LeftButton, {}, QPoint(8, 8));
        MoveMouseTo(ScreenPixels(field("Edit5"), QPoint(5, 5)));
        Xdotool({"click", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Edit5"), kPatience);
    }

    // Hands the modal dialog to `act` once it holds the keyboard, from inside the wait of the
    // command that shows it (the caller starts that command next), and watches no longer.
    void onceADialogHoldsTheKeyboard(QTimer& watch, std::function<void(QWidget*)> act) {
        connect(&watch, &QTimer::timeout, this, [&watch, act = std::move(act)] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !HoldsTheKeyboard(dialog))
                return;
            watch.stop();
            act(dialog);
        });
        watch.start(50);
    }

    // Starts another program's window and gives it activation.
    void activateAnotherProgram() {
        test::StartOnHost("xmessage", {"-name", "zelvato-other", "another program"});
        const QString otherWindow = RunOnHost("xdotool", {"search", "--sync", "--onlyvisible",
                                                          "--classname", "zelvato-other"})
                                        .section('\n', 0, 0);
        QVERIFY(!otherWindow.isEmpty());
        Xdotool({"windowactivate", "--sync", otherWindow});
        QTRY_VERIFY_WITH_TIMEOUT(!form->isActiveWindow(), kPatience);
    }

public:
    // Before the application object: text is rasterised as the program has it.
    static void initMain() { PrepareFontEngine(); }

private slots:
    void init() {
        form = test::ShowActiveMainWindow();
        // Placed, decorated and focused by the window manager.
        WaitForKeyboard(form.get());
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
        const QPoint grip = ScreenPixels(box, QPoint(8, box->height() - 8));
        const QPoint offset(80, 48);
        // Window managers start the move from where they see the pointer: a few pixels' slack.
        constexpr int kSlack = 8;

        MoveMouseTo(grip);
        QTRY_VERIFY_WITH_TIMEOUT(box->underMouse(), kPatience);

        // The drag runs on the host: Windows holds this thread in its move loop until the button
        // comes up. The press first; once the box has taken it (it then asks the window manager
        // to take over), the box's place is noted and the pointer moves on; at the end it is
        // nudged until the window manager has moved the box by as much, and the button comes up.
        // The script leaves how far the box moved in DONE.
        const test::HostFile pressed = test::ScratchOnHost("pressed");
        const test::HostFile done = test::ScratchOnHost("done");
        PressWatch watch(box, pressed.here);
        QString script = QStringLiteral(
            "x=/usr/bin/xdotool; at() { xwininfo -id WINDOW | sed -n 's/.*Absolute upper-left "
            "'$1': *//p'; };"
            " $x mousedown 1; n=0;"
            " while [ ! -e PRESSED ] && [ $n -lt 5000 ]; do n=$((n+1)); $x getmouselocation "
            ">/dev/null; done;"
            " x0=$(at X); y0=$(at Y); i=1;"
            " while [ $i -le 8 ]; do $x mousemove $((GX+DX*i/8)) $((GY+DY*i/8)); i=$((i+1)); done;"
            " n=0; while [ $n -lt 500 ]; do"
            " dx=$(($(at X)-x0)); dy=$(($(at Y)-y0)); ex=$((dx-DX)); ey=$((dy-DY));"
            " [ ${ex#-} -le SLACK ] && [ ${ey#-} -le SLACK ] && break;"
            " $x mousemove $((GX+DX+1)) $((GY+DY)); $x mousemove $((GX+DX)) $((GY+DY)); "
            "n=$((n+1)); done;"
            " $x mouseup 1; echo $dx $dy >DONE.part && mv DONE.part DONE");
        script.replace(QLatin1String("WINDOW"), XWindowOf(box))
            .replace(QLatin1String("PRESSED"), pressed.host)
            .replace(QLatin1String("DONE"), done.host)
            .replace(QLatin1String("GX"), QString::number(grip.x()))
            .replace(QLatin1String("GY"), QString::number(grip.y()))
            .replace(QLatin1String("DX"), QString::number(offset.x()))
            .replace(QLatin1String("DY"), QString::number(offset.y()))
            .replace(QLatin1String("SLACK"), QString::number(kSlack));
        test::StartScriptOnHost(script);
        QVERIFY2(QTest::qWaitFor([&] { return QFile::exists(done.here); }, kPatience),
                 "the drag did not end");
        QFile result(done.here);
        QVERIFY(result.open(QIODevice::ReadOnly));
        const QStringList moved = QString::fromLatin1(result.readAll()).split(' ');
        result.remove();
        QFile::remove(pressed.here);

        // The drag ends with the box still open and active, moved as far as the pointer.
        QVERIFY2(box, "the box closed during the drag");
        QCOMPARE(moved.size(), 2);
        QVERIFY2(qAbs(moved.at(0).toInt() - offset.x()) <= kSlack &&
                     qAbs(moved.at(1).toInt() - offset.y()) <= kSlack,
                 qPrintable(QStringLiteral("moved by %1, %2").arg(moved.at(0), moved.at(1))));
        WaitForKeyboard(box);
        QVERIFY(box->isVisible());

        // And it still closes when the user really turns to another window.
        MoveMouseTo(statusBarPoint());
        Xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), kPatience);
        QCOMPARE(AboutForm, nullptr);
    }

    void clickingTheMainWindowClosesAndDestroysTheBox() {
        QPointer<TAboutForm> box = openActiveAbout();
        MoveMouseTo(statusBarPoint());
        Xdotool({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), kPatience);
        QCOMPARE(AboutForm, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), kPatience);
        QCOMPARE(FocusName(), QStringLiteral("Edit1")); // the box handed activation back
    }

    void escapeClosesTheBoxAndLeavesNoneAlive() {
        for (int round = 0; round < 3; ++round) {
            QPointer<TAboutForm> box = openActiveAbout();
            Xdotool({"key", "Escape"});
            QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), kPatience);
            WaitForKeyboard(form.get());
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

    void comingBackFromAnotherProgramKeepsTheFocus_data() {
        QTest::addColumn<QString>("before");
        QTest::newRow("straight") << QString();
        QTest::newRow("after a menu closed with one Escape") << QStringLiteral("menu");
        QTest::newRow("after Alt alone") << QStringLiteral("alt");
    }

    void comingBackFromAnotherProgramKeepsTheFocus() {
        QFETCH(QString, before);
        clickIntoEdit5InTheSecondMode();
        if (QTest::currentTestFailed())
            return;

        if (before == QLatin1String("menu")) {
            Xdotool({"key", "alt+h"});
            QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kPatience);
            Xdotool({"key", "Escape"});
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activePopupWidget(), kPatience);
        } else if (before == QLatin1String("alt")) {
            Xdotool({"key", "alt"});
            QTRY_VERIFY_WITH_TIMEOUT(form->menuBar()->hasFocus(), kPatience);
        }

        activateAnotherProgram();
        Xdotool({"windowactivate", "--sync", XWindowOf(form.get())});
        WaitForKeyboard(form.get());
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Edit5"), kPatience);

        // Typing goes on where it stopped.
        Xdotool({"type", "7"});
        QTRY_COMPARE_WITH_TIMEOUT(field("Edit5")->text(), QStringLiteral("7"), kPatience);
        test::StopOnHost("xmessage");
    }

    // The main window's own activation, after a window of this program closes, puts the focus in
    // Edit1, whatever the mode and wherever it was: here it starts in Edit5.
    void closingAWindowOfTheProgramFocusesEdit1_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("closedBy");
        QTest::newRow("error dialog, Enter") << QStringLiteral("error") << QStringLiteral("Return");
        QTest::newRow("error dialog, Escape")
            << QStringLiteral("error") << QStringLiteral("Escape");
        QTest::newRow("about box, Escape") << QStringLiteral("about") << QStringLiteral("Escape");
        QTest::newRow("about box, a click on the window")
            << QStringLiteral("about") << QStringLiteral("click");
    }

    void closingAWindowOfTheProgramFocusesEdit1() {
        QFETCH(QString, window);
        QFETCH(QString, closedBy);
        clickIntoEdit5InTheSecondMode();
        if (QTest::currentTestFailed())
            return;

        if (window == QLatin1String("error")) {
            // Month 13: the button's command shows the error dialog and waits in it, so the key
            // that closes it is sent from inside that wait, once the dialog has the keyboard.
            field("Edit4")->setText(QStringLiteral("1400"));
            field("Edit5")->setText(QStringLiteral("13"));
            field("Edit6")->setText(QStringLiteral("1"));
            QString shown;
            QTimer closer;
            onceADialogHoldsTheKeyboard(closer, [&](QWidget* dialog) {
                shown = dialog->metaObject()->className();
                Xdotool({"key", closedBy});
            });
            MoveMouseTo(ScreenPixels(field<QPushButton>("Button1"), QPoint(5, 5)));
            Xdotool({"click", "1"});
            QTRY_COMPARE_WITH_TIMEOUT(shown, QStringLiteral("QMessageBox"), kPatience);
            QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kPatience);
        } else {
            QPointer<TAboutForm> box = openActiveAbout();
            if (closedBy == QLatin1String("click")) {
                MoveMouseTo(statusBarPoint());
                Xdotool({"click", "1"});
            } else {
                Xdotool({"key", closedBy});
            }
            QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), kPatience);
        }

        WaitForKeyboard(form.get());
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Edit1"), kPatience);
        // The window still takes keys: a Tab moves on from Edit1.
        Xdotool({"key", "Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Edit2"), kPatience);
    }

    // The error box belongs to the window it is about, as the window manager sees it: it stands
    // centred over that window, wherever the window is, and is the window's transient (a dialog
    // of it, which takes no taskbar entry of its own).
    void theErrorBoxStandsOverItsWindow() {
        const QRect screen = form->screen()->availableGeometry();
        const QPoint corner = screen.topLeft() + QPoint(30, 30);
        form->move(corner);
        QTRY_VERIFY_WITH_TIMEOUT((form->frameGeometry().topLeft() - corner).manhattanLength() < 40,
                                 kPatience);
        field("Edit1")->setText(QStringLiteral("2021"));
        field("Edit2")->setText(QStringLiteral("13"));
        field("Edit3")->setText(QStringLiteral("1"));
        QRect box, window;
        QString transientFor, type;
        QTimer closer;
        onceADialogHoldsTheKeyboard(closer, [&](QWidget* dialog) {
            box = dialog->frameGeometry();
            window = form->frameGeometry();
            transientFor = RunOnHost("xprop", {"-id", XWindowOf(dialog), "WM_TRANSIENT_FOR"});
            type = RunOnHost("xprop", {"-id", XWindowOf(dialog), "_NET_WM_WINDOW_TYPE"});
            Xdotool({"key", "Return"});
        });
        field<QPushButton>("Button1")->click();
        QVERIFY2(!box.isNull(), "no error box took the keyboard");
        // Qt centres the box's client area less its title bar, as it guesses the frame before
        // the window manager adds one: under openbox its middle stands 20 pixels high. Off its
        // window it would stand hundreds away.
        const QPoint off = box.center() - window.center();
        QVERIFY2(qAbs(off.x()) <= window.width() / 8 && qAbs(off.y()) <= window.height() / 8,
                 qPrintable(QStringLiteral("the box's middle is %1, %2 pixels off the window's")
                                .arg(off.x())
                                .arg(off.y())));
        bool read = false;
        const qulonglong owner =
            transientFor.section(QLatin1Char('#'), 1).trimmed().toULongLong(&read, 16);
        QVERIFY2(read, qPrintable(transientFor));
        QCOMPARE(owner, XWindowOf(form.get()).toULongLong(nullptr, 0));
        QVERIFY2(type.contains(QLatin1String("_NET_WM_WINDOW_TYPE_DIALOG")), qPrintable(type));
    }

    void keyboardOpensTheAboutBox_data() {
        QTest::addColumn<QString>("enterMenuBar");
        QTest::newRow("Alt+H, A") << QStringLiteral("alt+h");
        QTest::newRow("F10, H, A") << QStringLiteral("F10");
    }

    void keyboardOpensTheAboutBox() {
        QFETCH(QString, enterMenuBar);
        Xdotool({"key", enterMenuBar});
        if (enterMenuBar == QLatin1String("F10")) {
            QTRY_VERIFY_WITH_TIMEOUT(form->menuBar()->hasFocus(), kPatience);
            Xdotool({"key", "h"});
        }
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget(), kPatience);
        Xdotool({"key", "a"});
        QTRY_VERIFY_WITH_TIMEOUT(AboutForm != nullptr, kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(AboutForm->isActiveWindow(), kPatience);
    }

    // In the first mode the radio group is one stop, RadioButton1, before the fields.
    void tabAndShiftTabThroughEveryStop() {
        const QStringList order = {"RadioButton1", "Edit1",  "Edit2",  "Edit3", "Button1",
                                   "Edit4",        "Edit5",  "Edit6",  "Edit7", "Edit8",
                                   "Edit9",        "Edit10", "Edit11", "Edit12"};
        const auto n = order.size();
        QCOMPARE(FocusName(), QStringLiteral("Edit1"));
        for (qsizetype hop = 1; hop <= n; ++hop) {
            Xdotool({"key", "Tab"});
            QTRY_COMPARE_WITH_TIMEOUT(FocusName(), order.at((1 + hop) % n), kPatience);
        }
        for (qsizetype hop = 1; hop <= n; ++hop) {
            Xdotool({"key", "shift+Tab"});
            QTRY_COMPARE_WITH_TIMEOUT(FocusName(), order.at(((1 - hop) % n + n) % n), kPatience);
        }
    }

    // Each Tab stop looks different on screen while it has the focus, read-only fields included.
    void everyTabStopShowsThatItHasTheFocus() {
        QApplication::setCursorFlashTime(0); // a steady caret, so that one look is enough
        const auto onScreen = [this](const QWidget* widget) {
            form->repaint(); // drawn and handed to the window system before the look
            return SettledOnScreen(form.get(),
                                   QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size()));
        };
        const QStringList stops = {"Edit2",  "Edit3",  "Button1",      "Edit4", "Edit5",
                                   "Edit6",  "Edit7",  "Edit8",        "Edit9", "Edit10",
                                   "Edit11", "Edit12", "RadioButton1", "Edit1"};
        field("Edit4")->setText(QStringLiteral("1400")); // a read-only field with text, too
        QMap<QString, QImage> unfocused;
        for (const QString& name : stops.mid(0, stops.size() - 1))
            unfocused[name] = onScreen(field<QWidget>(qPrintable(name)));
        QStringList unchanged;
        for (const QString& name : stops) {
            Xdotool({"key", "Tab"});
            QTRY_COMPARE_WITH_TIMEOUT(FocusName(), name, kPatience);
            if (name == QLatin1String("RadioButton1"))
                unfocused[QStringLiteral("Edit1")] = onScreen(field<QWidget>("Edit1"));
            else if (onScreen(field<QWidget>(qPrintable(name))) == unfocused.value(name))
                unchanged << name;
        }
        // Edit1, last: its look without the focus was taken while RadioButton1 had it.
        QVERIFY(onScreen(field<QWidget>("Edit1")) != unfocused.value(QStringLiteral("Edit1")));
        QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged.join(u' ')));
        QApplication::setCursorFlashTime(1000);
    }

    // A user who tabs to "=" presses Enter; Enter in a date field converts nothing.
    void enterOnTheFocusedButtonConverts_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Enter") << QStringLiteral("Return");
        QTest::newRow("keypad Enter") << QStringLiteral("KP_Enter");
    }

    void enterOnTheFocusedButtonConverts() {
        QFETCH(QString, key);
        TypeDate("2021", "3", "21");
        Xdotool({"key", key});
        QTRY_COMPARE_WITH_TIMEOUT(field("Edit3")->text(), QStringLiteral("21"), kPatience);
        QCOMPARE(field("Edit4")->text(), QString());
        Xdotool({"key", "Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Button1"), kPatience);
        Xdotool({"key", key});
        QTRY_COMPARE_WITH_TIMEOUT(field("Edit4")->text(), QStringLiteral("1400"), kPatience);
        QCOMPARE(field("Edit7")->text(), QStringLiteral("Sunday"));
    }

    // The arrow keys on the selected mode select the next one, which switches the mode.
    void arrowKeysSelectWithinTheRadioGroup() {
        Xdotool({"key", "shift+Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("RadioButton1"), kPatience);
        Xdotool({"key", "Down"});
        QTRY_VERIFY_WITH_TIMEOUT(field<QRadioButton>("RadioButton2")->isChecked(), kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Edit4"), kPatience);
        // The Solar Hijri column takes the typing now, the Gregorian one shows results.
        QVERIFY(!field<QLineEdit>("Edit4")->isReadOnly());
        QVERIFY(field<QLineEdit>("Edit1")->isReadOnly());

        // Back to the group: now RadioButton2 is its stop.
        for (const char* name : {"Button1", "Edit3", "Edit2", "Edit1", "RadioButton2"}) {
            Xdotool({"key", "shift+Tab"});
            QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QString::fromLatin1(name), kPatience);
        }
        Xdotool({"key", "Right"});
        QTRY_VERIFY_WITH_TIMEOUT(field<QRadioButton>("RadioButton3")->isChecked(), kPatience);
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("Edit1"), kPatience);
        // A Persian-digit mode: a digit typed shows as a Persian one.
        Xdotool({"type", "7"});
        QTRY_VERIFY_WITH_TIMEOUT(field<QLineEdit>("Edit1")->text().endsWith(QChar(0x06F7)),
                                 kPatience); // U+06F7, Persian seven
    }

    // The keypad's arrows, Num Lock off, as the X server sends them: up from the first mode goes
    // round to the last, as the other arrows do.
    void keypadArrowsGoRoundTheRadioGroup() {
        Xdotool({"key", "shift+Tab"});
        QTRY_COMPARE_WITH_TIMEOUT(FocusName(), QStringLiteral("RadioButton1"), kPatience);
        Xdotool({"key", "KP_Up"});
        QTRY_VERIFY_WITH_TIMEOUT(field<QRadioButton>("RadioButton4")->isChecked(), kPatience);
    }
};

QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
