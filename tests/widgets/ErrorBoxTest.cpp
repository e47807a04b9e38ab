#include "ErrorBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zelvato;

// The message box on its own. (That every letter of it stays inside the box, as drawn, is the
// drawn-text suite's.)
class ErrorBoxTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> owner;

    static void messages() {
        QTest::addColumn<QString>("message");
        QTest::newRow("Persian over English") << QString::fromUtf16(
            u"\u0645\u0642\u062F\u0627\u0631 \u0645\u0627\u0647 \u0645\u0639\u062A\u0628\u0631 "
            u"\u0646\u064A\u0633\u062A\r\nInvalid month value.");
        QTest::newRow("English alone") << QStringLiteral("Not a valid date: 20210-3-21");
    }

private slots:
    void init() {
        owner = std::make_unique<QWidget>();
        owner->resize(400, 300);
        owner->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
    }
    void cleanup() { owner.reset(); }

    // An error box as Windows shows one: titled "Error", the critical icon, OK alone (Enter's
    // and Escape's button), modal, owned by the window it is about, so that it stands over it
    // and takes no taskbar entry of its own; the message as given.
    void isAWindowsErrorBoxOverItsOwner_data() { messages(); }
    void isAWindowsErrorBoxOverItsOwner() {
        QFETCH(QString, message);
        ErrorBox box(message, owner.get());
        QCOMPARE(box.windowTitle(), QStringLiteral("Error"));
        QCOMPARE(box.icon(), QMessageBox::Critical);
        QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.buttons().size(), 1);
        QCOMPARE(box.text(), message);
        QCOMPARE(box.parentWidget(), owner.get());
        QVERIFY(box.isWindow());
        QVERIFY(box.windowFlags().testFlag(Qt::Dialog));
    }

    // exec() blocks until OK; Enter and Escape both end it.
    void enterOrEscapeEndsIt_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterOrEscapeEndsIt() {
        QFETCH(int, key);
        ErrorBox box(QStringLiteral("Invalid day value."), owner.get());
        bool wasModal = false;
        QTimer::singleShot(0, this, [&] {
            wasModal = QApplication::activeModalWidget() == &box;
            QTest::keyClick(&box, Qt::Key(key));
        });
        QCOMPARE(box.exec(), int(QMessageBox::Ok));
        QVERIFY(wasModal);
    }

    // Every line starts at the left, whatever its direction, and can be selected with the mouse
    // (to copy the message); its label is found by the name Qt gives it.
    void everyLineStartsAtTheLeft_data() { messages(); }
    void everyLineStartsAtTheLeft() {
        QFETCH(QString, message);
        ErrorBox box(message, owner.get());
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY2(label, "Qt's message box has no label of that name: the lines are not set");
        QCOMPARE(label->text(), message);
        QCOMPARE(label->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute),
                 Qt::AlignLeft | Qt::AlignAbsolute);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
