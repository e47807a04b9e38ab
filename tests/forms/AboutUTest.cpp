#include "AboutU.h"
#include "Colours.h"
#include "CountingAboutForm.h"
#include "DarkPalette.h"
#include "Icons.h"
#include "IdentityTexts.h"
#include "Platform.h"
#include "UrlRecorder.h"
#include "WindowPlacement.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace zelvato;
using zelvato::test::CountingAboutForm;

namespace {

QLabel* LabelOf(QWidget* box, const char* name) {
    return box->findChild<QLabel*>(QString::fromLatin1(name));
}

void ProcessDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

    // The window the box opens over, as the main window would be.
    std::unique_ptr<QWidget> owner;

    // As where a person chooses "About": on the main window, which holds the focus, and which
    // a person clicks first where it does not. A box that closed a moment before hands the
    // activation back to its owner in the window system's own time, if at all (the offscreen
    // platform does not; Wine 10 did after the next box had opened, which then lost it).
    void ownerHoldsTheFocus() {
        if (!owner->isVisible())
            return;
        const auto focused = [&] {
            return QGuiApplication::focusWindow() == owner->windowHandle();
        };
        if (!focused())
            owner->activateWindow();
        if (!QTest::qWaitFor(focused))
            qFatal("the owner window does not take the focus");
    }

    // What the main window's "About" does: a new box, shown without blocking its owner. Each
    // test starts from the box shown, active and holding the focus, as the user's click leaves
    // it: the box closes and frees itself once it loses activation. Should the owner's
    // activation still come back after the box has opened (Wine 10 on openbox), the box closes
    // at once, as it should, and "About" is chosen again, as a person would, three times at
    // most.
    template <typename Box = TAboutForm>
    Box* openAbout() {
        for (int attempt = 1; attempt <= 3; ++attempt) {
            ownerHoldsTheFocus();
            auto* box = new Box(owner.get());
            box->show();
            if (AboutForm != box)
                qFatal("the new box is not AboutForm");
            const QPointer<Box> shown(box);
            (void)QTest::qWaitFor([&] {
                return !shown || (shown->isActiveWindow() && shown->windowHandle()->isExposed() &&
                                  QGuiApplication::focusWindow() == shown->windowHandle());
            });
            if (shown && shown->isActiveWindow())
                return box;
            ProcessDeferredDeletes();
            qWarning("the about box closed as it opened (attempt %d): its owner took the "
                     "activation back",
                     attempt);
        }
        qFatal("the about box did not stay open, three times");
    }

public:
    // Before the application object: text is rasterised as the program has it.
    static void initMain() { PrepareFontEngine(); }

private slots:
    void init() {
        // Shown, it is activated, once: a second request of its own (activateWindow) reached
        // Wine's window manager after the about box had opened over it, now and then, and took
        // the activation back from the box, which closed (under Wine 10).
        owner = std::make_unique<QWidget>();
        owner->show();
        if (!QTest::qWaitForWindowActive(owner.get()))
            qFatal("the owner window did not become active");
    }

    void cleanup() {
        owner.reset();
        ProcessDeferredDeletes();
        QCOMPARE(AboutForm, nullptr);
    }

    void showsTheThreeLinesFromTheIdentityTexts() {
        TAboutForm* box = openAbout();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY(box->windowTitle().isEmpty());
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        const QString line1 = LabelOf(box, "Label1")->text();
        QCOMPARE(line1.size(), 58);
        QCOMPARE(line1, DecodeHiddenText(AboutApplicationA) + " (" +
                            DecodeHiddenText(AboutApplicationB) + ")\r\n" +
                            DecodeHiddenText(AboutApplicationC));
        const QString line2 = LabelOf(box, "Label2")->text();
        QCOMPARE(line2.size(), 26);
        QCOMPARE(line2.split(QStringLiteral("\r\n")),
                 QStringList({DecodeHiddenText(AboutMakerA), DecodeHiddenText(AboutMakerB)}));
        QCOMPARE(LabelOf(box, "Label3")->text(), DecodeHiddenText(AboutBuildLine));

        QLabel* link = LabelOf(box, "Label2");
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(128, 0, 128));
        QCOMPARE(LabelOf(box, "Label3")->palette().color(QPalette::WindowText), QColor(0, 0, 128));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link->toolTip(), QStringLiteral("Click to open the website."));
        QCOMPARE(link->layoutDirection(), Qt::LeftToRight);
    }

    void sizesAndScalesItselfForTheScreen() {
        const int expectedPpi = qEnvironmentVariableIntValue("ZELVATO_TEST_PPI");
        TAboutForm* box = openAbout();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const int ppi = ScreenPixelsPerInch(box);
        QCOMPARE(ppi, expectedPpi ? expectedPpi : 96);

        // The design in device pixels, which is what a person sees: at 144 dpi every value is
        // one and a half times its 96 dpi value.
        struct Figures {
            int labelLeft, firstTop, gapBelowApplication, gapBelowMaker, clientBeforeLabels,
                iconLeft, labelFont;
        };
        const Figures at96 = {64, 16, 16, 32, 96, 16, 16};
        const Figures at144 = {96, 24, 24, 48, 144, 24, 24};
        const Figures expected = ppi == 144 ? at144 : at96;

        const qreal ratio = box->devicePixelRatioF();
        const auto device = [ratio](qreal logical) { return qRound(logical * ratio); };
        QLabel* l1 = LabelOf(box, "Label1");
        QLabel* l2 = LabelOf(box, "Label2");
        QLabel* l3 = LabelOf(box, "Label3");
        for (QLabel* label : {l1, l2, l3})
            QCOMPARE(device(label->x()), expected.labelLeft);
        QCOMPARE(device(l1->y()), expected.firstTop);
        QCOMPARE(device(l2->y() - (l1->y() + l1->height())), expected.gapBelowApplication);
        QCOMPARE(device(l3->y() - (l2->y() + l2->height())), expected.gapBelowMaker);
        QCOMPARE(device(l1->font().pixelSize()), expected.labelFont);

        const int widest = std::max({l1->width(), l2->width(), l3->width()});
        QCOMPARE(device(box->width() - widest), expected.clientBeforeLabels);
        QCOMPARE(device(box->height() - (l1->height() + l2->height() + l3->height())),
                 expected.clientBeforeLabels);
        QCOMPARE(box->minimumSize(), box->maximumSize());

        // Icons beside the first two lines.
        QCOMPARE(device(box->ApplicationIconPosition().x()), expected.iconLeft);
        QCOMPARE(box->ApplicationIconPosition().y(), l1->y());
        QCOMPARE(box->MakerIconPosition().y(), l2->y());

        // And they are really drawn there: the maker icon's purple square is at its place, and
        // the background is left of it.
        const QImage image = box->grab().toImage();
        const QPointF maker = box->MakerIconPosition();
        const int iconDevice = device(DefaultIconSize());
        const QColor inside = image.pixelColor(device(maker.x()) + iconDevice / 8,
                                               device(maker.y()) + iconDevice / 2);
        QVERIFY2(inside.red() > 100 && inside.green() < 40 && inside.blue() > 100,
                 qPrintable(inside.name()));
        const QColor left =
            image.pixelColor(device(maker.x()) - 2, device(maker.y()) + iconDevice / 2);
        QCOMPARE(left, box->palette().color(QPalette::Button));
    }

    void makerIconIsFoundByNameWhateverTheCase() {
        QVERIFY(!LoadIconGroup(u"Quorinex").isNull());
        QVERIFY(!LoadIconGroup(u"QUORINEX").isNull());
        QVERIFY(LoadIconGroup(u"nothing").isNull());
    }

    void onlyTheLeftButtonOnTheBackgroundStartsAMove() {
        auto* box = openAbout<CountingAboutForm>();
        const QPoint background(4, box->height() - 4);
        QTest::mousePress(box, Qt::RightButton, {}, background);
        QTest::mouseRelease(box, Qt::RightButton, {}, background);
        QTest::mousePress(box, Qt::MiddleButton, {}, background);
        QTest::mouseRelease(box, Qt::MiddleButton, {}, background);
        QCOMPARE(box->moves, 0);
        QLabel* label = LabelOf(box, "Label1");
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(box->moves, 0);
        QTest::mousePress(box, Qt::LeftButton, {}, background);
        QCOMPARE(box->moves, 1);
        QTest::mouseRelease(box, Qt::LeftButton, {}, background);
        box->close();
        ProcessDeferredDeletes();
    }

    void activatingTheOwnerWindowClosesAndDestroysTheBox() {
        QPointer<TAboutForm> box = openAbout();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box.data()));
        owner->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(owner.get()));
        QTRY_VERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
    }

    void closeBoxDestroysTheBox() {
        QPointer<TAboutForm> box = openAbout();
        QVERIFY(box->close());
        ProcessDeferredDeletes();
        QVERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
    }

    void escapeClosesAndDestroysTheBox() {
        // As the close box does: not merely hidden, as a dialog would be.
        QPointer<TAboutForm> box = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(box.data()));
        QTest::keyClick(box.data(), Qt::Key_Escape);
        ProcessDeferredDeletes();
        QVERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
    }

    void eachAboutMakesANewBox() {
        QPointer<TAboutForm> first = openAbout();
        QPointer<TAboutForm> second = openAbout();
        QVERIFY(second);
        QVERIFY(first != second);
        // The new box took activation from the old one, which closed itself; that leaves the
        // reference to the new one alone.
        QTRY_VERIFY((ProcessDeferredDeletes(), first.isNull()));
        QCOMPARE(AboutForm, second.data());
        second->close();
        ProcessDeferredDeletes();
        QCOMPARE(AboutForm, nullptr);
    }

    void linkHandsTheAboutBoxAddressOverOnce() {
        test::UrlRecorder recorder;
        TAboutForm* box = openAbout();
        QTest::mouseClick(LabelOf(box, "Label2"), Qt::LeftButton, {}, QPoint(3, 3));
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(DecodeHiddenText(AboutWebAddress))});
        // The box is the owner window of the request, where the system takes one.
        QVERIFY2(recorder.handOffFault(true).isEmpty(), qPrintable(recorder.handOffFault(true)));
    }

    // Every line reads on the face under it, in the light default and after the desktop turns
    // dark while the box is open; the maker and build lines keep their purple and navy.
    void linesReadOnTheirFaceUnderEveryPalette() {
        const QPalette original = QApplication::palette();
        const QPalette dark = test::DarkPalette(original);

        // The desktop's own colours again afterwards, whatever happens here.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });
        // The box alone on the screen: under Wine (8, on openbox) a change of the application's
        // colours moved activation between the box and its owner window, once and back, and the
        // box, losing it, closed itself as it should (seen in 2 of 10 runs). What is checked here
        // is its colours, on a box that stays open.
        owner->hide();
        const QPointer<TAboutForm> box = openAbout();
        for (const QPalette& palette : {original, dark}) {
            QApplication::setPalette(palette);
            QTRY_VERIFY2(!box || box->palette().color(QPalette::Window) ==
                                     palette.color(QPalette::Button),
                         "the box's face is not the desktop's button face");
            QVERIFY2(box, "the box closed as the desktop's colours changed");
            for (const char* name : {"Label1", "Label2", "Label3"}) {
                const QLabel* label = LabelOf(box, name);
                const QColor ink = label->palette().color(QPalette::WindowText);
                const QColor face = label->autoFillBackground()
                                        ? label->palette().color(QPalette::Window)
                                        : box->palette().color(QPalette::Window);
                const double contrast = ContrastRatio(ink, face);
                QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2 on %3, %4:1")
                                                         .arg(name, ink.name(), face.name())
                                                         .arg(contrast)));
            }
            QCOMPARE(LabelOf(box, "Label2")->palette().color(QPalette::WindowText),
                     QColor(128, 0, 128));
            QCOMPARE(LabelOf(box, "Label3")->palette().color(QPalette::WindowText),
                     QColor(0, 0, 128));
        }
        QApplication::setPalette(original);
        QTRY_VERIFY(!box ||
                    box->palette().color(QPalette::Window) == original.color(QPalette::Button));
        QVERIFY2(box, "the box closed as the desktop's colours changed back");
        box->close();
    }

    // A screen reader names the untitled box, and hears its maker line as a link it can follow.
    void screenReaderNamesTheBoxAndFollowsItsLink() {
        test::UrlRecorder recorder;
        TAboutForm* box = openAbout();
        QVERIFY(box->windowTitle().isEmpty());
        QAccessibleInterface* boxAccess = QAccessible::queryAccessibleInterface(box);
        QVERIFY(boxAccess);
        QCOMPARE(boxAccess->text(QAccessible::Name), QStringLiteral("About Zelvato"));

        QAccessibleInterface* link = QAccessible::queryAccessibleInterface(LabelOf(box, "Label2"));
        QVERIFY(link);
        QCOMPARE(link->role(), QAccessible::Link);
        QVERIFY(link->state().linked);
        QCOMPARE(link->text(QAccessible::Name),
                 DecodeHiddenText(AboutMakerA) + u' ' + DecodeHiddenText(AboutMakerB));
        QCOMPARE(link->text(QAccessible::Description),
                 QStringLiteral("Click to open the website."));
        QAccessibleActionInterface* actions = link->actionInterface();
        QVERIFY(actions);
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(DecodeHiddenText(AboutWebAddress))});

        // The other lines are plain text with nothing to do.
        QAccessibleInterface* line = QAccessible::queryAccessibleInterface(LabelOf(box, "Label3"));
        QCOMPARE(line->role(), QAccessible::StaticText);
        QVERIFY(!line->actionInterface() || line->actionInterface()->actionNames().isEmpty());
        box->close();
    }

    // From the keyboard the link is the box's one Tab stop: it has the focus when the box opens,
    // and Enter opens the about page. (What a click and a key are to the link: ClickLabel's suite.)
    void keyboardReachesAndFollowsTheLink() {
        test::UrlRecorder recorder;
        TAboutForm* box = openAbout();
        QVERIFY(QTest::qWaitForWindowActive(box));
        auto* link = LabelOf(box, "Label2");
        QTRY_COMPARE(QApplication::focusWidget(), link);
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), link);
        for (const char* label : {"Label1", "Label3"})
            QCOMPARE(LabelOf(box, label)->focusPolicy(), Qt::NoFocus);
        QTest::keyClick(link, Qt::Key_Return);
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(DecodeHiddenText(AboutWebAddress))});
        box->close();
    }

    void openingAndClosingManyTimesLeavesNothingBehind() {
        // Under the sanitizer build, LeakSanitizer checks at exit that nothing leaked.
        for (int i = 0; i < 200; ++i) {
            QPointer<TAboutForm> box = openAbout();
            QVERIFY(box);
            box->close();
            ProcessDeferredDeletes();
            QVERIFY(box.isNull());
        }
        QCOMPARE(AboutForm, nullptr);
        QCOMPARE(owner->findChildren<TAboutForm*>().size(), 0);
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutUTest.moc"
