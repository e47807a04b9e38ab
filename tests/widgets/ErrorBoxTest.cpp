#include "ErrorBox.h"
#include "MessageLabel.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <memory>

using namespace zelvato;
using zelvato::test::MessageLabel;
using zelvato::test::PlainText;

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
        QTest::newRow("a blank line between")
            << QString::fromUtf16(u"\u0633\u0627\u0644 \u062E\u0627\u0631\u062C \u0627\u0632 "
                                  u"\u0645\u062D\u062F\u0648\u062F\u0647"
                                  u"\r\n\r\nYear out of range.");
        QTest::newRow("markup and spaces, as given") << QStringLiteral("a <b>b</b> &amp;  c");
        QTest::newRow("a placeholder, as given") << QStringLiteral("50% of %1");
    }

    // The message as the box shows it: its lines, CR LF read as a line break.
    static QString shownLines(const QString& message) {
        return QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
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
        QCOMPARE(box.message(), message);
        QLabel* label = MessageLabel(&box);
        QVERIFY(label);
        QCOMPARE(PlainText(label), shownLines(message));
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
    // (to copy the message).
    void everyLineStartsAtTheLeft_data() { messages(); }
    void everyLineStartsAtTheLeft() {
        QFETCH(QString, message);
        ErrorBox box(message, owner.get());
        const QLabel* label = MessageLabel(&box);
        QVERIFY(label);
        QTextDocument shown;
        shown.setHtml(label->text());
        QCOMPARE(shown.blockCount(), shownLines(message).count(u'\n') + 1);
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next())
            QCOMPARE(block.blockFormat().alignment() &
                         (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute),
                     Qt::AlignLeft | Qt::AlignAbsolute);
        QVERIFY(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    }

    // The message is selected by a drag of the mouse across it, under every style: the styles'
    // own message boxes differ (Windows' lets nothing be selected, Fusion's does).
    void aDragSelectsTheMessageUnderEveryStyle_data() {
        QTest::addColumn<QString>("style");
        for (const QString& style : QStyleFactory::keys())
            QTest::newRow(qPrintable(style)) << style;
    }

    void aDragSelectsTheMessageUnderEveryStyle() {
        QFETCH(QString, style);
        const QString original = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(style));
        const QString message = QStringLiteral("Not a valid date: 20210-3-21");
        {
            ErrorBox box(message, owner.get());
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            QLabel* label = MessageLabel(&box);
            QVERIFY(label);
            // Across the line, from its start to its end, the button held.
            const int middle = label->height() / 2;
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, middle));
            QTest::mouseMove(label, QPoint(label->width() / 2, middle));
            QTest::mouseMove(label, QPoint(label->width() - 2, middle));
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() - 2, middle));
            QVERIFY2(label->hasSelectedText(), qPrintable(style));
            QVERIFY2(message.contains(label->selectedText().trimmed()),
                     qPrintable(label->selectedText()));
            QVERIFY(label->selectedText().trimmed().size() > message.size() / 2);
        }
        QApplication::setStyle(QStyleFactory::create(original));
    }

    // Ctrl+C copies the box as a Windows message box does, the message as given, no markup.
    void ctrlCCopiesItAsText() {
        const QString message = QString::fromUtf16(u"\u0645\u0627\u0647\r\nInvalid <month> value.");
        ErrorBox box(message, owner.get());
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QApplication::clipboard()->clear();
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromUtf16(u"---------------------------\nError\n"
                                    u"---------------------------\n\u0645\u0627\u0647\n"
                                    u"Invalid <month> value.\n---------------------------\nOK   \n"
                                    u"---------------------------\n"));
        QVERIFY(box.isVisible());
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"
