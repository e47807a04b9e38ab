// Every text of the window, the about box and the error dialog, as drawn on the screen, against
// the same text filled from the font's outlines: a letter that loses a stroke, or is cut off by
// the edge of its box, fails.
#include "DrawnText.h"
#include "AboutU.h"
#include "FontEngine.h"
#include "Fonts.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace zelvato;
using namespace zelvato::test;

namespace {

// A stroke lost to a rasteriser shows as several touching pixels (a stem, the top of a "b", the
// dot of a "j"); antialiasing differences lose at most a stray pixel here and there.
constexpr int kLargestTolerableLoss = 2;

QString Describe(const QString& what, const InkReport& report) {
    return QStringLiteral("%1: %2 of %3 stroke pixels lost, %4 together (worst: %5)")
        .arg(what)
        .arg(report.lostPixels)
        .arg(report.strokePixels)
        .arg(report.largestLoss)
        .arg(report.worstGlyph);
}

// The rows of empty space between the first line's ink and the last line's, in the largest run:
// how far apart two lines of a drawing stand.
int LargestGapBetweenLines(const QImage& drawn) {
    std::vector<bool> inked(static_cast<std::size_t>(drawn.height()), false);
    const QRgb background = drawn.pixel(0, 0);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (qAbs(qGray(drawn.pixel(x, y)) - qGray(background)) > 64)
                inked[static_cast<std::size_t>(y)] = true;
    int largest = 0, run = 0;
    bool started = false;
    for (bool ink : inked) {
        if (ink) {
            if (started)
                largest = std::max(largest, run);
            started = true;
            run = 0;
        } else {
            ++run;
        }
    }
    return largest;
}

// The text a widget shows, as drawn (mnemonic ampersands are not drawn).
QString ShownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove(QLatin1Char('&'));
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

// Checks every widget under `root` that shows a text; returns what failed, a line each.
QStringList CheckTexts(QWidget* root) {
    QStringList failures;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QString text = ShownText(widget);
        if (text.trimmed().isEmpty() || !widget->isVisible())
            continue;
        const auto* label = qobject_cast<const QLabel*>(widget);
        const int wrapWidth = label && label->wordWrap() ? label->contentsRect().width() : 0;
        const InkReport report = CompareInk(DrawnImage(widget), text, widget->font(),
                                            widget->layoutDirection(), wrapWidth);
        // ZELVATO_INK_REPORT=FOLDER: every comparison, and each drawn image in FOLDER.
        if (const QString folder = qEnvironmentVariable("ZELVATO_INK_REPORT"); !folder.isEmpty()) {
            qInfo().noquote() << Describe(widget->objectName(), report);
            DrawnImage(widget).save(folder + QLatin1Char('/') + widget->objectName() +
                                    QLatin1String(".png"));
        }
        if (report.glyphs == 0 || report.largestLoss > kLargestTolerableLoss)
            failures << Describe(
                widget->objectName() + QLatin1String(" \"") + text + QLatin1Char('"'), report);
    }
    return failures;
}

} // namespace

class DrawnTextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    void type(const char* field, const char* text) {
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(field));
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }

public:
    // Before the application object: text is rasterised as the program has it.
    static void initMain() { PrepareFontEngine(); }

private slots:
    // The check itself: whole text passes; a stroke taken away or a letter cut by the edge fails.
    void theCheckSeesALostStrokeAndACutLetter() {
        const QFont font = TahomaFont(16);
        const QString text = QStringLiteral("Built (64-bit)");
        QImage whole(240, 40, QImage::Format_RGB32);
        whole.fill(Qt::white);
        QPainter painter(&whole);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(10, 0, 230, 40), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.end();
        QCOMPARE(CompareInk(whole, text, font, Qt::LeftToRight).largestLoss, 0);
        QVERIFY(!InkTouchesTheEdge(whole));

        // The stem of the "B": the first column with ink, wiped between its top and bottom bars.
        int stem = 0;
        while (stem < whole.width() && [&] {
            for (int y = 0; y < whole.height(); ++y)
                if (qGray(whole.pixel(stem, y)) < 128)
                    return false;
            return true;
        }())
            ++stem;
        // Between the bars, where the inside of the "B" is open, the stem goes: a "3" is left.
        QImage noStem = whole.copy();
        for (int y = 0; y < noStem.height(); ++y)
            if (qGray(noStem.pixel(stem + 4, y)) >= 200)
                for (int x = stem; x <= stem + 2; ++x)
                    noStem.setPixel(x, y, qRgb(255, 255, 255));
        const InkReport lost = CompareInk(noStem, text, font, Qt::LeftToRight);
        QVERIFY2(lost.largestLoss > kLargestTolerableLoss, qPrintable(Describe("no stem", lost)));

        // The same text with its first letter cut by the left edge.
        const QImage cut = whole.copy(stem + 2, 0, whole.width() - stem - 2, whole.height());
        const InkReport cutReport = CompareInk(cut, text, font, Qt::LeftToRight);
        QVERIFY2(cutReport.largestLoss > kLargestTolerableLoss,
                 qPrintable(Describe("cut", cutReport)));
        QVERIFY(InkTouchesTheEdge(cut));
    }

    void init() {
        form = ShowActiveMainWindow();
        // A converted date, so that the fields and name rows have text too.
        type("Edit1", "2021");
        type("Edit2", "3");
        type("Edit3", "21");
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("Edit8"))->text().isEmpty(), false);
    }

    void cleanup() {
        if (AboutForm)
            AboutForm->close();
        form.reset();
    }

    void everyTextOfTheWindowIsDrawnWhole() {
        QStringList failures = CheckTexts(form.get());
        // The menu bar draws its items itself.
        QMenuBar* menuBar = form->menuBar();
        const InkReport help = CompareInk(DrawnImage(menuBar), QStringLiteral("Help"),
                                          menuBar->font(), menuBar->layoutDirection());
        if (help.largestLoss > kLargestTolerableLoss)
            failures << Describe(QStringLiteral("the menu bar's Help"), help);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    void everyTextOfTheAboutBoxIsDrawnWhole() {
        form->findChild<QAction*>(QStringLiteral("About2"))->trigger();
        QVERIFY(AboutForm);
        QVERIFY(QTest::qWaitForWindowExposed(AboutForm));
        const QStringList failures = CheckTexts(AboutForm);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // The lines stand apart: no ink of the Persian line touches the English one, and the range
    // messages keep their blank line (CR LF CR LF) between the two.
    void theErrorMessageIsDrawnWholeInsideItsBox_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("blankLines");
        QTest::newRow("year message, Persian over English") << QStringLiteral("0") << 0;
        QTest::newRow("range message, a blank line between") << QStringLiteral("1900") << 1;
        QTest::newRow("the date library's own message") << QStringLiteral("20210") << -1;
    }

    void theErrorMessageIsDrawnWholeInsideItsBox() {
        QFETCH(QString, year);
        QFETCH(int, blankLines);
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        edit->clear();
        type("Edit1", qPrintable(year));
        QStringList failures;
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            QVERIFY(QTest::qWaitForWindowExposed(box));
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            const QImage drawn = DrawnImage(label);
            if (InkTouchesTheEdge(drawn))
                failures << QStringLiteral("the message touches the edge of its box");
            if (blankLines >= 0) {
                // Two lines apart at least a pixel; a blank line at least most of a line.
                const int lineSpacing = qRound(QFontMetricsF(label->font()).lineSpacing() *
                                               drawn.devicePixelRatio());
                const int least = blankLines == 0 ? 1 : lineSpacing * 3 / 4;
                if (const int gap = LargestGapBetweenLines(drawn); gap < least)
                    failures << QStringLiteral("%1 rows between the lines, fewer than %2")
                                    .arg(gap)
                                    .arg(least);
            }
            failures << CheckTexts(box);
            box->button(QMessageBox::Ok)->click();
        });
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(DrawnTextTest)
#include "DrawnTextTest.moc"
