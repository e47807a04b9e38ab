// Every text of the window, the about box and the error dialog, as drawn on the screen, against
// the same text filled from the font's outlines: a letter that loses a stroke, or is cut off by
// the edge of its box, fails.
#include "DrawnText.h"
#include "AboutU.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "MessageLabel.h"
#include "Platform.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QtMath>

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
    return QStringLiteral("%1: %2 of %3 stroke pixels lost, %4 together (worst: %5); %6 pixels "
                          "missing from the engine's own glyphs (first: %7)")
        .arg(what)
        .arg(report.lostPixels)
        .arg(report.strokePixels)
        .arg(report.largestLoss)
        .arg(report.worstGlyph)
        .arg(report.engineMissing)
        .arg(report.firstEngineLoss);
}

// The outline layer alone: no stroke of the font's outlines lost. It is what sees a font engine
// that itself loses ink, which the comparison with that same engine's glyphs cannot.
bool OutlinesWhole(const InkReport& report) {
    return report.glyphs > 0 && report.largestLoss <= kLargestTolerableLoss;
}

// The label's rich text as a copy of the label's own document draws it (its font, its width, its
// lines), in device pixels, with room all round and nothing clipped: every pixel of ink it has,
// descenders and all, whether the label's drawing holds them or not. Null where the label has
// no document.
QImage FreeDrawing(const QLabel* label, qreal ratio) {
    const auto* shown = label->findChild<QTextDocument*>();
    if (!shown)
        return {};
    const std::unique_ptr<QTextDocument> document(shown->clone());
    document->setTextWidth(shown->textWidth());
    const int room = 16;
    QImage image((document->size().toSize() + QSize(2 * room, 2 * room)) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(label->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.scale(ratio, ratio);
    painter.translate(room, room);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = label->palette();
    context.palette.setColor(QPalette::Text, label->palette().color(QPalette::WindowText));
    document->documentLayout()->draw(&painter, context);
    return image;
}

bool Whole(const InkReport& report) {
    return OutlinesWhole(report) && report.engineMissing == 0;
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

// The leftmost inked column of each of `lines` lines of a drawing, top to bottom: the rows with
// ink, cut at the `lines - 1` widest runs of empty rows (a dot above or below its letters
// stands off them by less than the lines stand apart). Empty when the drawing has too few runs.
std::vector<int> LineLeftEdges(const QImage& drawn, int lines) {
    const QRgb background = drawn.pixel(0, 0);
    const auto inked = [&](int x, int y) {
        return qAbs(qGray(drawn.pixel(x, y)) - qGray(background)) > 64;
    };
    std::vector<int> left(static_cast<std::size_t>(drawn.height()), -1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width() && left[static_cast<std::size_t>(y)] < 0; ++x)
            if (inked(x, y))
                left[static_cast<std::size_t>(y)] = x;
    // Each run of empty rows between two inked ones: its length and the row after it.
    std::vector<std::pair<int, int>> gaps;
    int last = -1;
    for (int y = 0; y < drawn.height(); ++y) {
        if (left[static_cast<std::size_t>(y)] < 0)
            continue;
        if (last >= 0 && y - last > 1)
            gaps.emplace_back(y - last - 1, y);
        last = y;
    }
    if (static_cast<int>(gaps.size()) < lines - 1)
        return {};
    std::stable_sort(gaps.begin(), gaps.end(), [](auto a, auto b) { return a.first > b.first; });
    std::vector<int> starts = {0};
    for (int i = 0; i < lines - 1; ++i)
        starts.push_back(gaps[static_cast<std::size_t>(i)].second);
    std::sort(starts.begin(), starts.end());
    starts.push_back(drawn.height());
    std::vector<int> edges;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
        int edge = drawn.width();
        for (int y = starts[i]; y < starts[i + 1]; ++y)
            if (const int x = left[static_cast<std::size_t>(y)]; x >= 0)
                edge = std::min(edge, x);
        edges.push_back(edge);
    }
    return edges;
}

// The text a widget shows, as drawn (mnemonic ampersands are not drawn).
QString ShownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return PlainText(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return QString(button->text()).remove(QLatin1Char('&'));
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    return {};
}

// Where a word-wrapped label breaks its lines: its contents less its margin and, for rich text,
// the paragraphs' own margins (the error message keeps room for its ink inside them); 0 when it
// does not wrap.
int WrapWidth(const QLabel* label) {
    if (!label || !label->wordWrap())
        return 0;
    int width = label->contentsRect().width() - 2 * label->margin();
    if (label->textFormat() == Qt::RichText) {
        QTextDocument document;
        document.setHtml(label->text());
        const QTextBlockFormat paragraph = document.firstBlock().blockFormat();
        width -= qRound(paragraph.leftMargin() + paragraph.rightMargin());
    }
    return width;
}

// Checks every widget under `root` that shows a text; returns what failed, a line each.
QStringList CheckTexts(QWidget* root) {
    QStringList failures;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QString text = ShownText(widget);
        if (text.trimmed().isEmpty() || !widget->isVisible())
            continue;
        const InkReport report =
            CompareInk(DrawnImage(widget), text, widget->font(), widget->layoutDirection(),
                       WrapWidth(qobject_cast<const QLabel*>(widget)));
        // ZELVATO_INK_REPORT=FOLDER: every comparison, and each drawn image in FOLDER.
        if (const QString folder = qEnvironmentVariable("ZELVATO_INK_REPORT"); !folder.isEmpty()) {
            qInfo().noquote() << Describe(widget->objectName(), report);
            DrawnImage(widget).save(folder + QLatin1Char('/') + widget->objectName() +
                                    QLatin1String(".png"));
        }
        if (!Whole(report))
            failures << Describe(
                widget->objectName() + QLatin1String(" \"") + text + QLatin1Char('"'), report);
    }
    return failures;
}

// One line of text drawn as a widget draws it, at this run's pixel density, with room around it.
QImage DrawnLine(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
    const qreal ratio = qApp->devicePixelRatio();
    const QFontMetrics metrics(font);
    const QSize logical(metrics.horizontalAdvance(text) + 2 * metrics.height(),
                        2 * metrics.height());
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setLayoutDirection(direction);
    painter.drawText(QRect(QPoint(0, 0), logical), Qt::AlignCenter, text);
    return image;
}

bool Inked(const QImage& image, int x, int y) {
    return image.valid(x, y) && qGray(image.pixel(x, y)) < 255 - 64;
}

// Each run of ink down one pixel column, wiped on its own: a column gone from one stroke.
std::vector<QImage> OneColumnWiped(const QImage& whole) {
    std::vector<QImage> damaged;
    for (int x = 0; x < whole.width(); ++x)
        for (int y = 0; y < whole.height(); ++y) {
            if (!Inked(whole, x, y))
                continue;
            QImage copy = whole.copy();
            for (; Inked(whole, x, y); ++y)
                copy.setPixel(x, y, qRgb(255, 255, 255));
            damaged.push_back(std::move(copy));
        }
    return damaged;
}

// Each patch of ink in the drawing: pixels of ink touching one another (eight ways).
struct InkPatch {
    std::vector<QPoint> pixels;
    QRect bounds;
};

std::vector<InkPatch> InkPatches(const QImage& whole) {
    std::vector<bool> seen(static_cast<std::size_t>(whole.width() * whole.height()), false);
    const auto index = [&](QPoint p) {
        return static_cast<std::size_t>(p.y() * whole.width() + p.x());
    };
    std::vector<InkPatch> patches;
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x) {
            if (!Inked(whole, x, y) || seen[index({x, y})])
                continue;
            InkPatch patch{{{x, y}}, QRect(x, y, 1, 1)};
            seen[index({x, y})] = true;
            for (std::size_t i = 0; i < patch.pixels.size(); ++i)
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q = patch.pixels[i] + QPoint(dx, dy);
                        if (Inked(whole, q.x(), q.y()) && !seen[index(q)]) {
                            seen[index(q)] = true;
                            patch.pixels.push_back(q);
                            patch.bounds |= QRect(q, QSize(1, 1));
                        }
                    }
            patches.push_back(std::move(patch));
        }
    return patches;
}

// The drawing with a patch wiped, the faint edge around it too; and the pixels that changed.
std::pair<QImage, std::vector<QPoint>> Wiped(const QImage& whole, const InkPatch& patch) {
    QImage copy = whole.copy();
    std::vector<QPoint> wiped;
    for (QPoint p : patch.pixels)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (const QPoint q = p + QPoint(dx, dy);
                    copy.valid(q) && copy.pixel(q) != qRgb(255, 255, 255)) {
                    copy.setPixel(q, qRgb(255, 255, 255));
                    wiped.push_back(q);
                }
    return {std::move(copy), std::move(wiped)};
}

// The largest a dot is, every way: a third of the font's size.
int LargestDot(const QImage& whole, int fontPixels) {
    return qCeil(fontPixels * whole.devicePixelRatio() / 3);
}

// A letter lost as an engine that drops ink would lose it: each patch of ink larger than a dot
// (a letter, or a word of joined Persian letters) wiped whole. Returns each damaged drawing with
// the area wiped.
std::vector<std::pair<QImage, std::vector<QPoint>>> OneLetterLost(const QImage& whole,
                                                                  int fontPixels) {
    const int dot = LargestDot(whole, fontPixels);
    std::vector<std::pair<QImage, std::vector<QPoint>>> damaged;
    for (const InkPatch& patch : InkPatches(whole))
        if (patch.bounds.width() > dot || patch.bounds.height() > dot)
            damaged.push_back(Wiped(whole, patch));
    return damaged;
}

// Each dot removed on its own: a dot is a patch of ink smaller every way than a third of the
// font's size. (At small sizes two dots may run into one patch; it goes whole.)
std::vector<QImage> OneDotRemoved(const QImage& whole, int fontPixels) {
    const int dot = LargestDot(whole, fontPixels);
    std::vector<QImage> damaged;
    for (const InkPatch& patch : InkPatches(whole))
        if (patch.bounds.width() <= dot && patch.bounds.height() <= dot)
            damaged.push_back(Wiped(whole, patch).first);
    return damaged;
}

// A text drawn in Tahoma at the size, as one line in its own direction, and the ink expected of
// it from its outlines and the font engine's glyphs.
struct DrawnSample {
    DrawnSample(const QString& text, int pixels)
        : font(TahomaFont(pixels)),
          direction(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight),
          whole(DrawnLine(text, font, direction)),
          expected(text, font, direction, whole.devicePixelRatio()) {}

    const QFont font;
    const Qt::LayoutDirection direction;
    const QImage whole;
    const ExpectedInk expected;
};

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
    // The check itself, at each size the program draws text in (at this run's pixel density):
    // whole text passes, and every damage of the smallest kind a user could see fails: one pixel
    // column wiped from one stroke of a letter, one dot of a Persian letter removed, the first
    // letter cut by the edge.
    void theCheckSeesOneLostColumnAndOneLostDot_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("text");
        const QString latin = QStringLiteral("Built Weekday (64-bit) Gregorian");
        // Letters told apart by their dots alone: yeh, beh, teh, noon, peh, sheen, jeem.
        const QString persian = QStringLiteral("پنجشنبه اردیبهشت تاريخ");
        for (int pixels : {11, 13, 15, 16}) {
            QTest::addRow("%d px, Latin", pixels) << pixels << latin;
            QTest::addRow("%d px, Persian", pixels) << pixels << persian;
        }
    }

    void theCheckSeesOneLostColumnAndOneLostDot() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        const DrawnSample sample(text, pixels);
        const auto& [font, direction, whole, expected] = sample;
        QVERIFY2(Whole(expected.compare(whole)),
                 qPrintable(Describe("whole", expected.compare(whole))));
        QVERIFY(!InkTouchesTheEdge(whole));

        const auto caught = [&](const QImage& damaged) {
            return !Whole(expected.compare(damaged));
        };
        const std::vector<QImage> columns = OneColumnWiped(whole);
        const std::vector<QImage> dots = OneDotRemoved(whole, font.pixelSize());
        const auto columnsCaught = std::count_if(columns.begin(), columns.end(), caught);
        const auto dotsCaught = std::count_if(dots.begin(), dots.end(), caught);
        qInfo("%d px at %g dpi: %d of %d single columns and %d of %d dots caught", pixels,
              96 * whole.devicePixelRatio(), int(columnsCaught), int(columns.size()),
              int(dotsCaught), int(dots.size()));
        QVERIFY(!columns.empty());
        QCOMPARE(columnsCaught, qsizetype(columns.size()));
        if (direction == Qt::RightToLeft)
            QVERIFY(dots.size() >= 6);
        QCOMPARE(dotsCaught, qsizetype(dots.size()));

        // The text with its first letter cut by the edge, a column in.
        const QRect ink = InkBounds(whole);
        const QImage cut =
            whole.copy(ink.left() + 1, 0, whole.width() - ink.left() - 1, whole.height());
        QVERIFY(caught(cut));
        QVERIFY(InkTouchesTheEdge(cut));
    }

    // The outline layer on its own, as if the font engine itself had lost a letter: the engine
    // layer, comparing with that same engine's glyphs, would see nothing then. Whole text passes
    // the outlines, and every letter lost that took a stroke with it (three or more touching
    // stroke pixels of the outlines, as placed on the whole drawing) fails them. At small sizes
    // a thin letter may have no stroke pixel at all; its loss is the engine layer's to see.
    void theOutlinesAloneSeeALetterTheEngineLost_data() {
        theCheckSeesOneLostColumnAndOneLostDot_data();
    }

    void theOutlinesAloneSeeALetterTheEngineLost() {
        QFETCH(int, pixels);
        QFETCH(QString, text);
        const DrawnSample sample(text, pixels);
        const auto& [font, direction, whole, expected] = sample;
        const InkReport wholeReport = expected.compare(whole);
        QVERIFY2(OutlinesWhole(wholeReport), qPrintable(Describe("whole", wholeReport)));

        constexpr int kStroke = 3; // touching stroke pixels: a stroke, not a stray pixel
        const auto letters = OneLetterLost(whole, font.pixelSize());
        int withStroke = 0;
        QStringList missed;
        for (const auto& [damaged, wiped] : letters) {
            std::vector<QPoint> strokesWiped;
            for (QPoint p : wholeReport.strokes)
                if (std::find(wiped.begin(), wiped.end(), p) != wiped.end())
                    strokesWiped.push_back(p);
            if (LargestTouchingGroup(strokesWiped) < kStroke)
                continue;
            ++withStroke;
            if (const InkReport report = expected.compare(damaged); OutlinesWhole(report))
                missed << Describe(
                    QStringLiteral("a letter with %1 stroke pixels").arg(strokesWiped.size()),
                    report);
        }
        qInfo("%d px at %g dpi: %d of %d letters lost with a stroke caught by the outlines "
              "alone (%d letters in all)",
              pixels, 96 * whole.devicePixelRatio(), withStroke - int(missed.size()), withStroke,
              int(letters.size()));
        // Most letters carry a stroke; a check that found none would prove nothing.
        QVERIFY2(2 * withStroke >= int(letters.size()), qPrintable(QString::number(withStroke)));
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QLatin1Char('\n'))));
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
        if (!Whole(help))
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
            QLabel* label = MessageLabel(box);
            if (!label) {
                failures << QStringLiteral("no label shows the message");
                box->button(QMessageBox::Ok)->click();
                return;
            }
            const QImage drawn = DrawnImage(label);
            if (InkTouchesTheEdge(drawn))
                failures << QStringLiteral("the message touches the edge of its box");
            // All of it is there, the last line's descenders too: as tall and as wide as the
            // same text drawn with nothing to clip it.
            const QRect ink = InkBounds(drawn);
            const QImage free = FreeDrawing(label, drawn.devicePixelRatio());
            const QRect whole = InkBounds(free);
            const int rounding = qCeil(drawn.devicePixelRatio());
            if (free.isNull())
                failures << QStringLiteral("the message label has no document to compare with");
            else if (qAbs(ink.height() - whole.height()) > rounding ||
                     qAbs(ink.width() - whole.width()) > rounding)
                failures << QStringLiteral("the message's ink is %1 by %2 pixels; drawn whole, "
                                           "%3 by %4")
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(whole.width())
                                .arg(whole.height());
            if (blankLines >= 0) {
                // Two lines apart at least a pixel; a blank line at least most of a line.
                const int lineSpacing =
                    qRound(QFontMetricsF(label->font()).lineSpacing() * drawn.devicePixelRatio());
                const int least = blankLines == 0 ? 1 : lineSpacing * 3 / 4;
                if (const int gap = LargestGapBetweenLines(drawn); gap < least)
                    failures << QStringLiteral("%1 rows between the lines, fewer than %2")
                                    .arg(gap)
                                    .arg(least);
            }
            // Every line starts at the left, the Persian one too, as a Windows message box sets
            // them: a line's ink may begin a pixel or two off its neighbour's (a letter's bearing).
            if (const auto* error = dynamic_cast<const ErrorBox*>(box)) {
                const int lines = static_cast<int>(
                    error->message().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size());
                const std::vector<int> edges = LineLeftEdges(drawn, lines);
                const int slack = qCeil(2 * drawn.devicePixelRatio());
                if (edges.empty())
                    failures
                        << QStringLiteral("the %1 lines of the message are not apart").arg(lines);
                else if (const auto [least, most] = std::minmax_element(edges.begin(), edges.end());
                         *most - *least > slack)
                    failures << QStringLiteral("the lines start %1 pixels apart, not at one left "
                                               "edge (at most %2)")
                                    .arg(*most - *least)
                                    .arg(slack);
            } else {
                failures << QStringLiteral("the box is not the program's error box");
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
