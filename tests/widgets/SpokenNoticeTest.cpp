#include "SpokenNotice.h"
#include "Platform.h"

#include <QAccessible>
#include <QApplication>
#include <QStatusBar>
#include <QTest>

#include <memory>

using namespace zelvato;

namespace {

// What a screen reader is handed each time the notice appears: the role and the name it reads
// at that moment.
class Appearances : public QObject {
public:
    explicit Appearances(SpokenNotice* notice) : notice_(notice) {
        notice_->installEventFilter(this);
    }

    QStringList said;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == notice_ && event->type() == QEvent::Show) {
            QAccessibleInterface* access = QAccessible::queryAccessibleInterface(notice_);
            said << (access->role() == QAccessible::Notification ? QStringLiteral("notification ")
                                                                 : QStringLiteral("other ")) +
                        access->text(QAccessible::Name);
        }
        return false;
    }

private:
    SpokenNotice* notice_;
};

} // namespace

class SpokenNoticeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QStatusBar> bar;
    SpokenNotice* notice = nullptr;

private slots:
    void init() {
        bar = std::make_unique<QStatusBar>();
        notice = new SpokenNotice;
        bar->addWidget(notice);
        bar->resize(300, 24);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar.get()));
    }
    void cleanup() { bar.reset(); }

    // Nothing of it is seen or reached: no room, no focus, no mouse, hidden until it speaks.
    void takesNoRoomFocusOrMouse() {
        QVERIFY(notice->isHidden());
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QVERIFY(notice->testAttribute(Qt::WA_TransparentForMouseEvents));
        notice->say(QStringLiteral("1 Farvardin 1400, Sunday"), Announcement::Result);
        QCOMPARE(notice->size(), QSize(0, 0));
        QCOMPARE(bar->sizeHint().height(), QStatusBar().sizeHint().height());
    }

    // Each say() appears anew as a notification named by its text, even when the text is the
    // one already there, and the name is the text while it stays.
    void eachSayAppearsAnewNamedByItsText_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one result") << QStringList{"1 Farvardin 1400, Sunday"};
        QTest::newRow("a result, then a mode")
            << QStringList{"19 March 2028, Sunday", "Gregorian To Solar-Hijri, Persian digits"};
        QTest::newRow("the same result twice")
            << QStringList{"1 Farvardin 1400, Sunday", "1 Farvardin 1400, Sunday"};
        QTest::newRow("Persian text") << QStringList{
            QString::fromUtf16(u"\u06F1 \u0641\u0631\u0648\u0631\u062F\u06CC\u0646")};
    }

    void eachSayAppearsAnewNamedByItsText() {
        QFETCH(QStringList, texts);
        Appearances appearances(notice);
        QStringList expected;
        for (const QString& text : texts) {
            notice->say(text, Announcement::Result);
            expected << QStringLiteral("notification ") + text;
            QCOMPARE(notice->text(), text);
            QVERIFY(notice->isVisible());
        }
        QCOMPARE(appearances.said, expected);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(notice);
        QCOMPARE(access->text(QAccessible::Name), texts.last());
    }

    // A new state is said as a result is; the kind is for the system's own notification.
    void aNewStateIsSaidToo() {
        Appearances appearances(notice);
        notice->say(QStringLiteral("Solar-Hijri To Gregorian, Latin digits"),
                    Announcement::NewState);
        QCOMPARE(appearances.said,
                 QStringList{"notification Solar-Hijri To Gregorian, Latin digits"});
    }
};

QTEST_MAIN(SpokenNoticeTest)
#include "SpokenNoticeTest.moc"
