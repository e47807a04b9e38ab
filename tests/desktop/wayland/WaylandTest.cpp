// The converter as a Wayland program, on a real compositor (mutter, weston), driven through the
// compositor's seat as a person would: typing, the about box and its drag, the titles the
// compositor is given.
#include "AboutU.h"
#include "DesktopHost.h"
#include "Platform.h"
#include "TestSupport.h"
#include "Unit1.h"
#include "WaylandSeat.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <optional>

using namespace zelvato;
using namespace zelvato::test;

namespace {

// Counts the mouse presses a widget has taken, and the times the pointer left it.
class PointerCount : public QObject {
public:
    explicit PointerCount(QWidget* widget) { widget->installEventFilter(this); }
    int presses = 0;
    int leaves = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        presses += event->type() == QEvent::MouseButtonPress ? 1 : 0;
        leaves += event->type() == QEvent::Leave ? 1 : 0;
        return false;
    }
};

// The compositor's last word on input and focus, written out for a failure's reader; says so.
const char* ShowRecentInput() {
    static const QRegularExpression input(
        QStringLiteral(R"(wl_keyboard[@#]\d+\.(enter|leave|key)|)"
                       R"(wl_pointer[@#]\d+\.(enter|leave|button)|)"
                       R"(xdg_toplevel[@#]\d+\.(configure|move)|xdg_popup[@#]\d+\.|get_popup)"));
    const QStringList lines = ProtocolLog().filter(input);
    for (const QString& line : lines.mid(qMax(0, lines.size() - 40)))
        qWarning("%s", qPrintable(line));
    return "the compositor's last input and focus events are above";
}

// Which compositor the suite runs on: where their own rules differ, each is held to its own.
bool OnWeston() {
    return qEnvironmentVariable("ZELVATO_COMPOSITOR") == QLatin1String("weston");
}

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<WaylandSeat> seat;

    template <typename T = QLineEdit>
    T* field(const char* name) const {
        return form->findChild<T*>(QString::fromLatin1(name));
    }

    // Through the Help menu, as a person does.
    TAboutForm* openAbout() {
        // A person types once the window shows it has the keyboard, as the compositor decides.
        if (!QTest::qWaitFor([this] { return HasCompositorKeyboard(form->windowHandle()); },
                             kPatience))
            qFatal("the compositor never gave the main window the keyboard; %s", ShowRecentInput());
        // Held until the menu shows, as a person's fingers are: a menu is a popup that takes a
        // grab with the serial of the key press, and weston grants it only while that press is
        // the seat's latest input (a key released at once, as a program can, moves it on).
        seat->hold(QStringLiteral("Alt_L+h"));
        // As a person sees it: shown by the compositor, which else ends the menu at the next key.
        const auto menuShown = [] {
            const QWidget* menu = QApplication::activePopupWidget();
            return menu && menu->windowHandle() && menu->windowHandle()->isExposed();
        };
        const bool shown = QTest::qWaitFor(menuShown, kPatience);
        seat->letGo(QStringLiteral("Alt_L+h"));
        if (!shown)
            qFatal("the Help menu did not open; %s", ShowRecentInput());
        seat->key(QStringLiteral("a"));
        if (!QTest::qWaitFor([] { return AboutForm && AboutForm->isActiveWindow(); }, kPatience))
            qFatal("the about box did not open active; %s", ShowRecentInput());
        return AboutForm;
    }

    // A point of the main window's status bar that the box leaves uncovered (weston places the
    // box anywhere, over the main window too), from where the main window was found on the
    // screen before the box opened.
    QPoint statusBarPointBeside(TAboutForm* box) {
        // The box's title bar and frame, where the compositor or Qt draws them, count as the box.
        const QRect covered = QRect(seat->whereIs(box), box->size()).adjusted(-8, -40, 8, 8);
        const QStatusBar* bar = form->statusBar();
        for (const int x : {10, bar->width() / 2, bar->width() - 10}) {
            const QPoint point = formOrigin + bar->mapTo(form.get(), QPoint(x, bar->height() / 2));
            if (!covered.contains(point))
                return point;
        }
        qFatal("the about box covers the main window's whole status bar");
    }

    QPoint formOrigin; // where the main window is on the screen

    // Whether the title bar that Qt draws above the window (neither compositor draws one) shows
    // any text in its middle, between the buttons at its ends: a row of it holds a pixel that
    // stands out from the row's own colour. (Qt 6.8 draws the title of a window that is not the
    // active one in grey, #bebebe on #efefef: 49 apart at the text's darkest.) Empty where no
    // title bar is drawn.
    std::optional<bool> titleBarShowsText(QWidget* window) {
        seat->moveTo(QPoint(1, 700)); // the pointer out of the way, where a compositor draws it
        const QPoint origin = seat->whereIs(window);
        const int bar = window->windowHandle()->frameMargins().top();
        if (bar < 8)
            return std::nullopt;
        const QImage screen = seat->screen();
        const int left = origin.x() + window->width() / 5;
        const int right = origin.x() + window->width() * 3 / 5;
        for (int y = origin.y() - bar + 3; y < origin.y() - 3; ++y) {
            const QColor row = screen.pixelColor(left, y);
            for (int x = left; x <= right; ++x) {
                const QColor pixel = screen.pixelColor(x, y);
                if (std::max({qAbs(pixel.red() - row.red()), qAbs(pixel.green() - row.green()),
                              qAbs(pixel.blue() - row.blue())}) > 32)
                    return true;
            }
        }
        return false;
    }

    // ZELVATO_SCREENSHOT_DIR: where to leave the screen as the compositor shows it, to look at,
    // once it shows the window as the window has drawn itself last.
    void saveScreen(const QString& name, QWidget* window) {
        const QString dir = qEnvironmentVariable("ZELVATO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        // The pointer out of the way, where a compositor draws it into the screen.
        seat->moveTo(QPoint(1, 700));
        const QPoint origin = seat->whereIs(window);
        QImage shot;
        qsizetype different = 0;
        const bool same = QTest::qWaitFor(
            [&] {
                const QImage picture =
                    window->grab().toImage().convertToFormat(QImage::Format_RGB32);
                shot = seat->screen();
                different = 0;
                for (int y = 0; y < picture.height(); ++y)
                    for (int x = 0; x < picture.width(); ++x)
                        different += (shot.pixel(origin + QPoint(x, y)) & 0xffffff) !=
                                     (picture.pixel(x, y) & 0xffffff);
                return different == 0;
            },
            kPatience);
        QDir().mkpath(dir);
        const QString compositor = qEnvironmentVariable("ZELVATO_COMPOSITOR");
        QVERIFY(shot.save(QStringLiteral("%1/%2-%3.png").arg(dir, compositor, name)));
        QVERIFY2(same, qPrintable(QStringLiteral("%1 pixels differ").arg(different)));
    }

public:
    static void initMain() {
        PrepareFontEngine();
        StartProtocolLog();
    }

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        seat = std::make_unique<WaylandSeat>();
    }

    void init() {
        // The pointer out of the way: a compositor that draws it draws it into the screen.
        seat->moveTo(QPoint(1, 700));
        form = std::make_unique<TForm1>();
        form->show();
        // Qt's Wayland plugin cannot wait for activation (QTest::qWaitForWindowActive); the
        // keyboard's arrival, which the compositor sends the window it activates, shows it.
        QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), kPatience);
        formOrigin = seat->whereIs(form.get());
    }

    void cleanup() {
        seat->releaseAll(); // a test that stopped halfway leaves no button down
        if (AboutForm)
            AboutForm->close();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(AboutForm, nullptr);
    }

    void theReadmeConversionByKeyboard() {
        // Each field shows what was typed before the next is typed into, as a person sees it.
        const QList<std::pair<const char*, QString>> typing = {{"Edit1", QStringLiteral("2021")},
                                                               {"Edit2", QStringLiteral("3")},
                                                               {"Edit3", QStringLiteral("21")}};
        for (const auto& [name, text] : typing) {
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), field(name), kPatience);
            seat->type(text);
            QTRY_VERIFY2_WITH_TIMEOUT(field(name)->text() == text,
                                      qPrintable(ProtocolLog().filter("wl_keyboard").join(u'\n')),
                                      kPatience);
            seat->key(QStringLiteral("Tab"));
        }
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(),
                                  form->findChild<QWidget*>(QStringLiteral("Button1")), kPatience);
        seat->key(QStringLiteral("space"));
        QTRY_COMPARE_WITH_TIMEOUT(field("Edit4")->text(), QStringLiteral("1400"), kPatience);
        QCOMPARE(field("Edit5")->text(), QStringLiteral("1"));
        QCOMPARE(field("Edit6")->text(), QStringLiteral("1"));
        QCOMPARE(field("Edit7")->text(), QStringLiteral("Sunday"));
        saveScreen(QStringLiteral("conversion"), form.get());
    }

    void theBoxOpensAboveTheMainWindowWithAnEmptyTitle() {
        // Where Qt draws the title bars, the main window's shows its title: the check sees text.
        const std::optional<bool> formTitle = titleBarShowsText(form.get());
        QVERIFY2(formTitle, "Qt draws no title bar above the main window");
        QVERIFY2(*formTitle, "the main window's title bar shows no title");
        TAboutForm* box = openAbout();
        // What the compositor was told last is the empty title; the main window's title whole.
        QTRY_VERIFY_WITH_TIMEOUT(!TitlesSent(box->windowHandle()).isEmpty() &&
                                     TitlesSent(box->windowHandle()).constLast().isEmpty(),
                                 kPatience);
        QCOMPARE(TitlesSent(form->windowHandle()),
                 QStringList({QStringLiteral("Zelvato - Gregorian / Solar Hijri Date Converter")}));
        // A child of the main window, which the compositor keeps above it.
        QCOMPARE(box->windowHandle()->transientParent(), form->windowHandle());
        (void)seat->whereIs(box); // whole on the screen, so above the main window where they meet
        // And the box's title bar shows none: not the application's name, which Qt 6.8 draws
        // for an empty title.
        const std::optional<bool> boxTitle = titleBarShowsText(box);
        QVERIFY2(boxTitle, "Qt draws no title bar above the about box");
        QVERIFY2(!*boxTitle, "the about box's title bar shows a title");
        saveScreen(QStringLiteral("about-box"), box);
    }

    void draggingTheBackgroundMovesTheBoxAndKeepsItOpen() {
        QPointer<TAboutForm> box = openAbout();
        const QPoint before = seat->whereIs(box);
        const QPoint grip = seat->at(box, QPoint(8, box->height() - 8));
        // Toward the middle of the screen: a compositor keeps a window from going under its
        // panel (weston, which places the box anywhere, stopped one near the top 38 px short).
        const QPoint middle = QGuiApplication::primaryScreen()->geometry().center();
        const QPoint offset(before.x() < middle.x() ? 80 : -80, before.y() < middle.y() ? 48 : -48);

        PointerCount watch(box);
        seat->moveTo(grip);
        QTRY_VERIFY2_WITH_TIMEOUT(box->underMouse(), ShowRecentInput(), kPatience);
        const int leavesBefore = watch.leaves;
        seat->press();
        // The box asks the compositor for the move once it has the press. Once the compositor
        // moves the box, the pointer is the compositor's, and has left the box: then the drag
        // goes on, as a person goes on once the box follows the pointer. (weston takes the
        // pointer at the request, mutter only past a few pixels of motion.)
        QTRY_VERIFY2_WITH_TIMEOUT(watch.presses == 1, ShowRecentInput(), kPatience);
        // A person's hand moves on after the press, and the compositor has the request by then;
        // the seat's next motion could else reach it first, and start no move.
        AwaitCompositor();
        seat->moveTo(grip + offset / 4);
        QTRY_VERIFY2_WITH_TIMEOUT(watch.leaves > leavesBefore, ShowRecentInput(), kPatience);
        for (int step = 3; step <= 8; ++step)
            seat->moveTo(grip + offset * step / 8);
        seat->release();

        QTRY_VERIFY_WITH_TIMEOUT(box && box->isActiveWindow(), kPatience);
        QCOMPARE(AboutForm, box.data());
        const QPoint after = seat->whereIs(box);
        QCOMPARE(after - before, offset);
        saveScreen(QStringLiteral("about-box-dragged"), box);

        // And it still closes when the user turns to the main window, where the compositor
        // moves the focus there.
        if (OnWeston())
            return; // theMainWindowClickedAsTheCompositorRules
        seat->click(statusBarPointBeside(box));
        QTRY_VERIFY2_WITH_TIMEOUT(box.isNull(), ShowRecentInput(), kPatience);
    }

    // mutter gives the main window the focus when it is clicked, and the box closes. weston keeps
    // the focus on a window's last child, so the box stays open and active.
    void theMainWindowClickedAsTheCompositorRules() {
        QPointer<TAboutForm> box = openAbout();
        seat->click(statusBarPointBeside(box));
        if (OnWeston()) {
            QTRY_VERIFY_WITH_TIMEOUT(box && box->isActiveWindow(), kPatience);
            QVERIFY(!form->isActiveWindow());
            return;
        }
        QTRY_VERIFY2_WITH_TIMEOUT(box.isNull(), ShowRecentInput(), kPatience);
        QCOMPARE(AboutForm, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), kPatience);
        QCOMPARE(QApplication::focusWidget(), field("Edit1")); // the box handed activation back
    }

    // Another program's new window takes the focus on both compositors, and the box closes.
    void anotherProgramTakingTheFocusClosesTheBox() {
        QPointer<TAboutForm> box = openAbout();
        QProcess other;
        other.start(QStringLiteral("weston-flower"), {});
        QVERIFY(other.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), kPatience);
        QCOMPARE(AboutForm, nullptr);
        other.kill();
        other.waitForFinished();
    }

    void escapeClosesTheBox() {
        for (int round = 0; round < 2; ++round) {
            QPointer<TAboutForm> box = openAbout();
            seat->key(QStringLiteral("Escape"));
            QTRY_VERIFY_WITH_TIMEOUT(box.isNull(), kPatience);
            QTRY_VERIFY_WITH_TIMEOUT(form->isActiveWindow(), kPatience);
        }
        QCOMPARE(AboutForm, nullptr);
    }

    // The program itself, started in a Wayland session as the desktop starts it (no window
    // system named), goes where its title bars are drawn whole: it stays on Wayland where the
    // compositor offers to draw them, or where Qt draws GNOME's kind in GNOME's session; else
    // it goes to the X server beside the compositor (the desktop's Xwayland), rather than have
    // Qt's plain title bars cut its title. Last: its X window would cover weston's.
    void theProgramGoesWhereItsTitleBarsAreWhole_data() {
        QTest::addColumn<QString>("desktop");
        QTest::newRow("GNOME's session") << QStringLiteral("GNOME");
        QTest::newRow("another desktop's session") << QStringLiteral("weston");
    }

    void theProgramGoesWhereItsTitleBarsAreWhole() {
        QFETCH(QString, desktop);
        // As the compositor and Qt's installation have it: the compositor's globals, which this
        // suite's own connection was told of at its start.
        const bool compositorDraws =
            !ProtocolLog().filter(QStringLiteral("\"zxdg_decoration_manager_v1\"")).isEmpty();
        const bool gnomeKind =
            desktop == QLatin1String("GNOME") &&
            QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                              QStringLiteral("/wayland-decoration-client/libadwaita.so"));
        const bool expectWayland = compositorDraws || gnomeKind;

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        environment.insert(QStringLiteral("DISPLAY"), qEnvironmentVariable("ZELVATO_X_DISPLAY"));
        environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(ZELVATO_PROGRAM), {});
        QVERIFY(program.waitForStarted());
        const QString title = QStringLiteral("Zelvato - Gregorian / Solar Hijri Date Converter");
        QByteArray said;
        const auto onWayland = [&] {
            said += program.readAllStandardError();
            return said.contains("set_title(\"" + title.toUtf8() + "\")");
        };
        const auto onX11 = [&] {
            QProcess search;
            search.setProcessEnvironment(environment);
            search.start(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--name"), u'^' + title});
            return search.waitForFinished() && search.exitCode() == 0;
        };
        const bool shown = QTest::qWaitFor([&] { return onWayland() || onX11(); }, kPatience);
        const bool wayland = onWayland(), x11 = onX11();
        program.kill();
        program.waitForFinished();
        QVERIFY2(shown, said.right(2000).constData());
        QCOMPARE(wayland, expectWayland);
        QCOMPARE(x11, !expectWayland);
    }
};

QTEST_MAIN(WaylandTest)
#include "WaylandTest.moc"
