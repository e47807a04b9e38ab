/*
 * Tests the About box through the real main window: its texts, layout, icons, dragging, link and
 * lifetime. Most tests open it through the menu action and receive it from the global AboutForm,
 * which must point to the newest open box and be null when none is left. A closed box is destroyed
 * by a deferred deletion, so tests that check its end run those deletions first. After each test,
 * cleanup destroys the main window and checks that the global is null again.
 */
#include "AboutU.h"
#include "Icons.h"
#include "IdentityTexts.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cmath>
#include <memory>

using namespace zelvato;

namespace {

// Counts the moves the box asks the window system for, in place of the system drag itself.
class CountingAboutForm : public TAboutForm {
public:
    int moves = 0;

protected:
    // Only counts, because a real system drag would take over the mouse and depend on the window
    // system.
    void BeginSystemMove() override { ++moves; }
};

// Null when the box has no label of that name; the callers use the result unchecked, so renaming a
// label crashes these tests.
QLabel* LabelOf(QWidget* box, const char* name) {
    return box->findChild<QLabel*>(QString::fromLatin1(name));
}

// Deletions asked for with deleteLater() normally wait for the event loop. This carries them out
// at once, for all objects, so that a QPointer can be checked on the next line.
void ProcessDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Returns whatever the global holds after the action. A box opened earlier is not closed by
    // this, so a test may hold two.
    TAboutForm* openAbout() {
        form->findChild<QAction*>(QStringLiteral("About2"))->trigger();
        return AboutForm;
    }

private slots:
    void init() { form = test::ShowActiveMainWindow(); }

    // The order matters: the main window goes first, then the pending deletions run, and only then
    // can the global be expected to be null.
    void cleanup() {
        form.reset();
        ProcessDeferredDeletes();
        QCOMPARE(AboutForm, nullptr);
    }

    void showsTheThreeLinesFromTheIdentityTexts() {
        TAboutForm* box = openAbout();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        // Not modal, so the main window can still be activated while the box is open.
        QVERIFY(!box->isModal());
        QVERIFY(box->windowTitle().isEmpty());
        QVERIFY(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

        const QString line1 = LabelOf(box, "Label1")->text();
        // 10 + 2 for " (" + 6 + 3 for ")" and the line break + 37 = 58.
        QCOMPARE(line1.size(), 58);
        QCOMPARE(line1, DecodeHiddenText(AboutApplicationA) + " (" +
                            DecodeHiddenText(AboutApplicationB) + ")\r\n" +
                            DecodeHiddenText(AboutApplicationC));
        const QString line2 = LabelOf(box, "Label2")->text();
        // 14 + 2 for the line break + 10 = 26.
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
        // Reads 0 when the variable is unset, and 96 is then expected.
        const int expectedPpi = qEnvironmentVariableIntValue("ZELVATO_TEST_PPI");
        TAboutForm* box = openAbout();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const int ppi = ScreenPixelsPerInch(box);
        QCOMPARE(ppi, expectedPpi ? expectedPpi : 96);

        // Everything below in device pixels, which is what a person sees.
        const qreal ratio = box->devicePixelRatioF();
        // Two ways to the same unit: `device` turns the box's logical coordinates into device
        // pixels, `design` scales a 96-dpi measure to the screen. At 144 dpi with a ratio of 1.5,
        // a label at logical x 64 gives 96, and so does design(64).
        const auto device = [ratio](qreal logical) { return qRound(logical * ratio); };
        const auto design = [ppi](int value) { return qRound(value * ppi / 96.0); };

        QLabel* l1 = LabelOf(box, "Label1");
        QLabel* l2 = LabelOf(box, "Label2");
        QLabel* l3 = LabelOf(box, "Label3");
        for (QLabel* label : {l1, l2, l3})
            QCOMPARE(device(label->x()), design(64));
        QCOMPARE(device(l1->y()), design(16));
        // The 16-pixel gap is scaled to the screen and divided by the ratio, as y() is logical.
        // The 2 allows for rounding and for QRect::bottom(), which lies one less than y plus
        // height.
        QVERIFY(l2->y() > l1->geometry().bottom() + 16 * (ppi / 96.0) / ratio - 2);
        QVERIFY(l3->y() > l2->geometry().bottom() + 32 * (ppi / 96.0) / ratio - 2);
        QCOMPARE(device(l1->font().pixelSize()), design(16));

        const int widest = std::max({l1->width(), l2->width(), l3->width()});
        // The labels start at 64 of these 96 design pixels, which leaves 32 to the right of the
        // widest one.
        QCOMPARE(box->width(), qRound(96 * ppi / 96.0 / ratio) + widest);
        // Of these 96 design pixels, 16 lie above the first label and 16 and 32 between the
        // labels, which leaves 32 below the last.
        QCOMPARE(box->height(), qRound(96 * ppi / 96.0 / ratio) +
                                    l1->height() + l2->height() + l3->height());
        // Equal limits mean that the user cannot resize the box.
        QCOMPARE(box->minimumSize(), box->maximumSize());

        // Icons at x = dpi * 16 / 96 device pixels, beside the first two lines.
        QCOMPARE(device(box->ApplicationIconPosition().x()), ppi * 16 / 96);
        // Icons and labels are both in logical coordinates here, so they compare without
        // conversion.
        QCOMPARE(box->ApplicationIconPosition().y(), l1->y());
        QCOMPARE(box->MakerIconPosition().y(), l2->y());

        // And they are really drawn there: the maker icon's purple square is at its place, and
        // the background is left of it.
        const QImage image = box->grab().toImage();
        const QPointF maker = box->MakerIconPosition();
        const int iconDevice = device(DefaultIconSize());
        // Samples one eighth in from the left and halfway down: for a 32-pixel icon, 4 across and
        // 16 down. The colour is tested by ranges, so small differences from scaling do not fail
        // it.
        const QColor inside = image.pixelColor(device(maker.x()) + iconDevice / 8,
                                               device(maker.y()) + iconDevice / 2);
        QVERIFY2(inside.red() > 100 && inside.green() < 40 && inside.blue() > 100,
                 qPrintable(inside.name()));
        // Two pixels left of the icon must still be plain background, which catches an icon drawn
        // too far left.
        const QColor left = image.pixelColor(device(maker.x()) - 2, device(maker.y()) + iconDevice / 2);
        QCOMPARE(left, box->palette().color(QPalette::Button));
    }

    void makerIconIsFoundByNameWhateverTheCase() {
        QVERIFY(!LoadIconGroup(u"Quorinex").isNull());
        QVERIFY(!LoadIconGroup(u"QUORINEX").isNull());
        QCOMPARE(LoadIconGroup(u"quorinex").availableSizes().size(), 3);
        QCOMPARE(ApplicationIcon().availableSizes().size(), 4);
        // An unknown name gives a null icon rather than a substitute.
        QVERIFY(LoadIconGroup(u"nothing").isNull());
    }

    void onlyTheLeftButtonOnTheBackgroundStartsAMove() {
        // Made directly, not through the menu, so that the counting class is used. It has no
        // owner, and closing it at the end is what frees it.
        auto* box = new CountingAboutForm;
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box));
        // Near the bottom left corner, left of the labels and below the icons, so the press
        // reaches the box itself.
        const QPoint background(4, box->height() - 4);
        QTest::mousePress(box, Qt::RightButton, {}, background);
        QTest::mouseRelease(box, Qt::RightButton, {}, background);
        QTest::mousePress(box, Qt::MiddleButton, {}, background);
        QTest::mouseRelease(box, Qt::MiddleButton, {}, background);
        QCOMPARE(box->moves, 0);
        QLabel* label = LabelOf(box, "Label1");
        // A left press on a label must not pass through to the box as the start of a move.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(box->moves, 0);
        QTest::mousePress(box, Qt::LeftButton, {}, background);
        // Checked before the release, because the move has to start on the press.
        QCOMPARE(box->moves, 1);
        QTest::mouseRelease(box, Qt::LeftButton, {}, background);
        box->close();
        ProcessDeferredDeletes();
    }

    void activatingTheMainWindowClosesAndDestroysTheBox() {
        QPointer<TAboutForm> box = openAbout();
        box->activateWindow();
        // The box must really be active first; otherwise activating the main window would take
        // nothing from it and the test would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(box.data()));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        // Retries while events run, since the box goes only after the window system has reported
        // the change of activation.
        QTRY_VERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
    }

    // Closing the box directly must destroy it too, not just hide it.
    void closeBoxDestroysTheBox() {
        QPointer<TAboutForm> box = openAbout();
        QVERIFY(box->close());
        ProcessDeferredDeletes();
        QVERIFY(box.isNull());
        QCOMPARE(AboutForm, nullptr);
    }

    // Two boxes may be open together, and the global follows the newer one.
    void eachAboutMakesANewBox() {
        QPointer<TAboutForm> first = openAbout();
        QPointer<TAboutForm> second = openAbout();
        QVERIFY(first && second);
        QVERIFY(first != second);
        QCOMPARE(AboutForm, second.data());
        // Closing the older box leaves the reference to the newer one alone.
        first->close();
        ProcessDeferredDeletes();
        QVERIFY(first.isNull());
        QCOMPARE(AboutForm, second.data());
        second->close();
        ProcessDeferredDeletes();
        QCOMPARE(AboutForm, nullptr);
    }

    void linkHandsTheAboutBoxAddressOverOnce() {
        test::UrlRecorder recorder;
        TAboutForm* box = openAbout();
        QTest::mouseClick(LabelOf(box, "Label2"), Qt::LeftButton, {}, QPoint(3, 3));
        // The whole list is compared, so a second request for the same address fails as well.
        QCOMPARE(recorder.urls, QList<QUrl>{QUrl(DecodeHiddenText(AboutWebAddress))});
#ifdef Q_OS_WIN
        // The box is the owner window of the shell request.
        QCOMPARE(recorder.verbs, QStringList{QStringLiteral("open")});
        QCOMPARE(recorder.withOwner, QList<bool>{true});
#endif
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
        // Boxes left as children of the main window would be freed with it and so escape a leak
        // check at exit; counting them here catches that.
        QCOMPARE(form->findChildren<TAboutForm*>().size(), 0);
    }
};

// Builds main() with a QApplication, which the widgets need.
QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
