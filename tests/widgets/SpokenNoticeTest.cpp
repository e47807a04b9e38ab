#include "SpokenNotice.h"
#include "EventLoop.h"
#include "NoticeRecorder.h"
#include "Platform.h"

#include <QAccessible>
#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include <memory>

using namespace zelvato;
using zelvato::test::NoticeRecorder;

class SpokenNoticeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStatusBar> bar;
    SpokenNotice* notice = nullptr;

private slots:
    void init() {
        bar = std::make_unique<QStatusBar>();
        notice = new SpokenNotice;
        // As the converter window names its own.
        notice->setObjectName(QStringLiteral("ScreenReaderNotice"));
        bar->addWidget(notice);
        bar->resize(300, 24);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    }
    void cleanup() { bar.reset(); }

    // Nothing of it is seen or reached: no room, no focus, no mouse, hidden until it speaks,
    // and hidden for good where screen readers are told otherwise than by its appearing.
    void takesNoRoomFocusOrMouse() {
        QVERIFY(notice->isHidden());
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        notice->say(QStringLiteral("1 Farvardin 1400, Sunday"), Announcement::Result);
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(bar->sizeHint().height(), QStatusBar().sizeHint().height());
        QCOMPARE(notice->isVisible(), NoticeRecorder::toldByAppearing());
    }

    // Each say() is told anew, by its text, even when the text is the one already there (where
    // it appears: as a notification named by the text), and the name is the text while it stays.
    void eachSayIsToldAnewByItsText_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one result") << QStringList{"1 Farvardin 1400, Sunday"};
        QTest::newRow("a result, then a mode")
            << QStringList{"19 March 2028, Sunday", "Gregorian To Solar-Hijri, Persian digits"};
        QTest::newRow("the same result twice")
            << QStringList{"1 Farvardin 1400, Sunday", "1 Farvardin 1400, Sunday"};
        QTest::newRow("Persian text") << QStringList{
            QString::fromUtf16(u"\u06F1 \u0641\u0631\u0648\u0631\u062F\u06CC\u0646")};
    }

    void eachSayIsToldAnewByItsText() {
        QFETCH(QStringList, texts);
        NoticeRecorder recorder(bar.get());
        for (const QString& text : texts) {
            notice->say(text, Announcement::Result);
            QCOMPARE(notice->text(), text);
        }
        test::DrainEvents();
        QCOMPARE(recorder.told, texts);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(access->role(), QAccessible::Notification);
        QCOMPARE(access->text(QAccessible::Name), texts.last());
    }

    // A new state is told as a result is; the kind is for the system's own notification.
    void aNewStateIsToldToo() {
        NoticeRecorder recorder(bar.get());
        notice->say(QStringLiteral("Solar-Hijri To Gregorian, Latin digits"),
                    Announcement::NewState);
        test::DrainEvents();
        QCOMPARE(recorder.told, QStringList{"Solar-Hijri To Gregorian, Latin digits"});
    }
};

QTEST_MAIN(SpokenNoticeTest)
#include "SpokenNoticeTest.moc"
