/*
 * Compares text drawn in an image with the same text filled from the font's outlines, to show
 * strokes that went missing. The image becomes a map of ink against its commonest colour, while
 * each paragraph is laid out again and its glyphs are turned into lists of stroke pixels. Each
 * laid-out line is then slid over the ink map to find its best place, each glyph is nudged a pixel
 * around that place, and stroke pixels with no ink nearby count as lost. Results of all lines add
 * up in one report.
 */
#include "DrawnText.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <vector>

namespace zelvato::test {

namespace {

// A pixel counts as drawn ink when one channel differs this much from the background.
constexpr int kInkContrast = 64;
// An outline pixel counts as a stroke when the outline covers this much of it (of 255).
constexpr int kStrokeCoverage = 153;

// Takes the most frequent colour, so text must cover less of the image than the plain area behind
// it. The image needs at least one pixel: with none the hash is empty and there is no maximum to
// dereference.
QRgb Background(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The difference must exceed the limit: on white (255), a grey of 191 differs by 64 and is not
// ink, while 190 is. One channel is enough, so coloured text and coloured fringes count too.
bool IsInk(QRgb pixel, QRgb background) {
    return qAbs(qRed(pixel) - qRed(background)) > kInkContrast ||
           qAbs(qGreen(pixel) - qGreen(background)) > kInkContrast ||
           qAbs(qBlue(pixel) - qBlue(background)) > kInkContrast;
}

// Where a stroke pixel may find its ink: a pixel of a vertical stroke a pixel to either side, one
// of a horizontal stroke a pixel above or below (hinting moves stems and bars that way), any other
// a pixel any way. Along the stroke there is no slack, so a stroke cut short shows.
enum class Slack { Across, Down, Around };

struct StrokePixel {
    QPoint at; // device pixels, in the layout's own coordinates
    Slack slack;
};

struct Glyph {
    QString name;
    std::vector<StrokePixel> strokes;
};

// The background test is done once per pixel here, because the search in CompareLine asks for the
// same pixels again for every shift it tries.
class InkMap {
public:
    explicit InkMap(const QImage& drawn)
        : width_(drawn.width()), height_(drawn.height()),
          ink_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), false) {
        const QRgb background = Background(drawn);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                ink_[index(x, y)] = IsInk(drawn.pixel(x, y), background);
    }

    // `shift` carries the stroke pixel from layout coordinates to image coordinates; the slack
    // then decides which neighbours may stand in for it.
    [[nodiscard]] bool near(const StrokePixel& stroke, QPoint shift) const {
        const QPoint p = stroke.at + shift;
        switch (stroke.slack) {
        case Slack::Across:
            return at(p) || at(p + QPoint(-1, 0)) || at(p + QPoint(1, 0));
        case Slack::Down:
            return at(p) || at(p + QPoint(0, -1)) || at(p + QPoint(0, 1));
        case Slack::Around:
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (at(p + QPoint(dx, dy)))
                        return true;
        }
        return false;
    }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

private:
    // Row by row: with a width of 240, pixel (3, 2) is entry 2 * 240 + 3 = 483.
    [[nodiscard]] std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    // Places outside the image hold no ink, so the part of a letter beyond an edge counts as lost.
    // The range checks must come before the lookup, as shifts do reach outside.
    [[nodiscard]] bool at(QPoint p) const {
        return p.x() >= 0 && p.y() >= 0 && p.x() < width_ && p.y() < height_ &&
               ink_[index(p.x(), p.y())];
    }

    // The width and height stay declared before `ink_`: members are initialised in this order, and
    // the size of `ink_` is computed from both.
    int width_;
    int height_;
    std::vector<bool> ink_;
};

using Line = std::vector<Glyph>;

// Each glyph of one paragraph, filled from its outline with antialiasing at the drawing's scale;
// a line each as the paragraph breaks into lines at `wrapWidth` (none when 0).
std::vector<Line> OutlineGlyphs(const QString& paragraph, const QFont& font,
                                Qt::LayoutDirection direction, qreal scale, int wrapWidth,
                                int& lineNumber) {
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width comes before the height is read, since setting it is what fills the line with
        // text. Layout is in logical units, as is `wrapWidth`; the scale enters only when outlines
        // are filled. Without wrapping, the width is simply very large.
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : 100000);
        line.setPosition({0, top});
        top += line.height();
    }
    layout.endLayout();

    std::vector<Line> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine textLine = layout.lineAt(i);
        Line glyphs;
        // Counted through the caller's variable, so numbering runs on across paragraphs, and lines
        // without visible glyphs count too.
        ++lineNumber;
        for (const QGlyphRun& run : textLine.glyphRuns()) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size(); ++k) {
                QPainterPath path = raw.pathForGlyph(indexes.at(k));
                // Blanks such as spaces have no outline and nothing to compare.
                if (path.isEmpty())
                    continue;
                path.translate(positions.at(k));
                // The glyph's box in device pixels, rounded outwards with a pixel to spare. At
                // scale 2, an outline from x 1.5 to 4.2 spans 3.0 to 8.4, is widened to 3 to 9,
                // and with the margin to 2 to 10.
                const QRect area = QRectF(path.boundingRect().topLeft() * scale,
                                          path.boundingRect().size() * scale)
                                       .toAlignedRect()
                                       .adjusted(-1, -1, 1, 1);
                QImage coverage(area.size(), QImage::Format_Alpha8);
                coverage.fill(0);
                QPainter painter(&coverage);
                painter.setRenderHint(QPainter::Antialiasing);
                // The offset is in device pixels, so it has to be set before the scale; after it,
                // the offset would be multiplied as well.
                painter.translate(-area.topLeft());
                painter.scale(scale, scale);
                painter.fillPath(path, Qt::black);
                painter.end();

                // The number counts the glyphs kept so far, so blanks are passed over: in "a b"
                // the "b" is glyph 2.
                Glyph glyph{
                    QStringLiteral("line %1, glyph %2").arg(lineNumber).arg(glyphs.size() + 1), {}};
                const auto stroke = [&coverage](int x, int y) {
                    return coverage.valid(x, y) && qAlpha(coverage.pixel(x, y)) >= kStrokeCoverage;
                };
                for (int y = 0; y < coverage.height(); ++y)
                    for (int x = 0; x < coverage.width(); ++x) {
                        if (!stroke(x, y))
                            continue;
                        // A pixel of a stem one pixel wide has stroke above and below but not on
                        // both sides, so it gets Across. Inside a thick stroke both tests hold,
                        // and at the end of a thin one neither does; both cases get Around.
                        const bool vertical = stroke(x, y - 1) && stroke(x, y + 1);
                        const bool horizontal = stroke(x - 1, y) && stroke(x + 1, y);
                        const Slack slack = vertical == horizontal ? Slack::Around
                                            : vertical             ? Slack::Across
                                                                   : Slack::Down;
                        // Adding the corner back puts all glyphs of the line in one coordinate
                        // system, so a single shift can move them together.
                        glyph.strokes.push_back({area.topLeft() + QPoint(x, y), slack});
                    }
                if (!glyph.strokes.empty())
                    glyphs.push_back(std::move(glyph));
            }
        }
        lines.push_back(std::move(glyphs));
    }
    return lines;
}

// Counts outline pixels that find ink, not ink that lacks an outline, so surplus ink never lowers
// a score.
int Covered(const InkMap& ink, const std::vector<StrokePixel>& strokes, QPoint shift) {
    return static_cast<int>(std::count_if(strokes.begin(), strokes.end(),
                                          [&](const auto& p) { return ink.near(p, shift); }));
}

// The largest group of lost pixels that touch one another (eight ways).
int LargestGroup(std::vector<QPoint> lost) {
    int largest = 0;
    while (!lost.empty()) {
        std::vector<QPoint> group{lost.back()};
        lost.pop_back();
        // Walked by index because the group grows during the loop, until no member brings in a new
        // neighbour. For (0,0), (1,1) and (5,5), the last forms a group of 1, then (1,1) pulls in
        // (0,0), and the result is 2.
        for (std::size_t i = 0; i < group.size(); ++i) {
            // A copy, since the insertion below may move the group's storage.
            const QPoint p = group[i];
            const auto touching = std::partition(lost.begin(), lost.end(), [p](QPoint q) {
                return qAbs(q.x() - p.x()) > 1 || qAbs(q.y() - p.y()) > 1;
            });
            group.insert(group.end(), touching, lost.end());
            lost.erase(touching, lost.end());
        }
        largest = std::max(largest, static_cast<int>(group.size()));
    }
    return largest;
}

void CompareLine(const InkMap& ink, const std::vector<Glyph>& glyphs, InkReport& report) {
    std::vector<StrokePixel> all;
    for (const Glyph& glyph : glyphs)
        all.insert(all.end(), glyph.strokes.begin(), glyph.strokes.end());
    if (all.empty())
        return;
    int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
    int minY = minX, maxY = maxX;
    for (const auto& [p, slack] : all) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }

    // Where the whole line matches the drawing best; a few pixels beyond the edges, so that a
    // line cut off by an edge is still found.
    constexpr int kBeyond = 4;
    // Strokes from x 2 to 41 in an image 60 wide are tried at shifts -6 to 22. For a line much
    // wider than the image the two ends change places, and min and max keep the loop from being
    // empty.
    const int xFrom = std::min(-minX - kBeyond, ink.width() - 1 - maxX + kBeyond);
    const int xTo = std::max(-minX - kBeyond, ink.width() - 1 - maxX + kBeyond);
    const int yFrom = std::min(-minY - kBeyond, ink.height() - 1 - maxY + kBeyond);
    const int yTo = std::max(-minY - kBeyond, ink.height() - 1 - maxY + kBeyond);
    QPoint best;
    // Below any real score, so the first shift is taken even if it finds no ink. On equal scores
    // the earlier shift stays, the topmost and then the leftmost.
    int bestScore = -1;
    for (int dy = yFrom; dy <= yTo; ++dy)
        for (int dx = xFrom; dx <= xTo; ++dx)
            if (const int score = Covered(ink, all, {dx, dy}); score > bestScore) {
                bestScore = score;
                best = {dx, dy};
            }

    // Then each glyph within a pixel of there, the nearest place first: hinting may round a
    // glyph's position the other way than the outlines' layout does.
    static constexpr QPoint kNearFirst[] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int worstLoss = 0;
    for (const Glyph& glyph : glyphs) {
        QPoint glyphShift = best;
        int glyphScore = -1;
        for (QPoint near : kNearFirst)
            if (const int score = Covered(ink, glyph.strokes, best + near); score > glyphScore) {
                glyphScore = score;
                glyphShift = best + near;
            }
        // Lost pixels keep their unshifted positions; grouping them depends only on how they lie
        // to one another.
        std::vector<QPoint> lost;
        for (const StrokePixel& p : glyph.strokes)
            if (!ink.near(p, glyphShift))
                lost.push_back(p.at);
        ++report.glyphs;
        report.strokePixels += static_cast<int>(glyph.strokes.size());
        report.lostPixels += static_cast<int>(lost.size());
        report.largestLoss = std::max(report.largestLoss, LargestGroup(lost));
        if (static_cast<int>(lost.size()) > worstLoss) {
            worstLoss = static_cast<int>(lost.size());
            report.worstGlyph = glyph.name;
        }
    }
}

} // namespace

// The image keeps the widget's device pixel ratio, which CompareInk uses as the scale for the
// outlines.
QImage DrawnImage(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

InkReport CompareInk(const QImage& drawn, const QString& text, const QFont& font,
                     Qt::LayoutDirection direction, int wrapWidth) {
    const InkMap ink(drawn);
    InkReport report;
    // Works on a copy, as replace changes the string in place. CR LF becomes one break, so no
    // carriage return ends up in a paragraph's layout.
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    int lineNumber = 0;
    for (const QString& paragraph : paragraphs)
        for (const Line& line : OutlineGlyphs(paragraph, font, direction, drawn.devicePixelRatio(),
                                              wrapWidth, lineNumber))
            CompareLine(ink, line, report);
    return report;
}

// Anything that differs enough from the commonest colour counts, so a frame drawn around the
// widget would also be reported. As with Background, the image must not be empty.
bool InkTouchesTheEdge(const QImage& drawn) {
    const QRgb background = Background(drawn);
    const int right = drawn.width() - 1;
    const int bottom = drawn.height() - 1;
    for (int x = 0; x <= right; ++x)
        if (IsInk(drawn.pixel(x, 0), background) || IsInk(drawn.pixel(x, bottom), background))
            return true;
    for (int y = 0; y <= bottom; ++y)
        if (IsInk(drawn.pixel(0, y), background) || IsInk(drawn.pixel(right, y), background))
            return true;
    return false;
}

} // namespace zelvato::test
