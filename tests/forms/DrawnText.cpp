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
#include <QtMath>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace zelvato::test {

namespace {

// A pixel counts as drawn ink when one channel differs this much from the background.
constexpr int kInkContrast = 64;
// An outline pixel counts as a stroke when the outline covers this much of it (of 255).
constexpr int kStrokeCoverage = 153;
// A pixel is missing from a glyph when it stands this much less from the background than in the
// font engine's own drawing of the glyph: less than any pixel counted as ink.
constexpr int kEngineDeficit = 48;
// The fractions of a pixel a glyph is tried at: finer than the engine places glyphs.
constexpr int kPhases = 8;

QRgb Background(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    return std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// How far a pixel stands from the background: its largest channel difference, 0 to 255.
int Strength(QRgb pixel, QRgb background) {
    return std::max({qAbs(qRed(pixel) - qRed(background)), qAbs(qGreen(pixel) - qGreen(background)),
                     qAbs(qBlue(pixel) - qBlue(background))});
}

bool IsInk(QRgb pixel, QRgb background) {
    return Strength(pixel, background) > kInkContrast;
}

// Where a stroke pixel may find its ink: a pixel of a vertical stroke a pixel to either side, one
// of a horizontal stroke a pixel above or below (hinting moves stems and bars that way), any other
// a pixel any way. Along the stroke there is no slack, so a stroke cut short shows.
enum class Slack { Across, Down, Around };

struct StrokePixel {
    QPoint at; // device pixels, in the layout's own coordinates
    Slack slack;
};

// One pixel of the engine's drawing of a glyph, from the top left of its box.
struct EnginePixel {
    int x;
    int y;
    int strength;
};

struct Glyph {
    QString name;
    std::vector<StrokePixel> strokes;
    QRawFont font;     // the face and size the layout chose for it
    quint32 index = 0; // its glyph in that font
    QPointF origin;    // where the layout puts it, in device pixels
    QRect box;         // around its ink, from its origin, in device pixels
    // The engine's drawing of the glyph with its origin at each fraction of a pixel, in the
    // colours of the drawing last compared.
    mutable std::array<std::vector<EnginePixel>, kPhases> engine;
    mutable QRgb engineBackground = 0;
    mutable QRgb engineForeground = 0;
    mutable bool engineDrawn = false;
};

class InkMap {
public:
    explicit InkMap(const QImage& drawn)
        : background_(Background(drawn)), width_(drawn.width()), height_(drawn.height()),
          strength_(size(), 0), across_(size(), 0), down_(size(), 0), around_(size(), 0) {
        int strongest = -1;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                const int strength = Strength(drawn.pixel(x, y), background_);
                strength_[index(x, y)] = static_cast<quint8>(strength);
                if (strength > strongest) {
                    strongest = strength;
                    foreground_ = drawn.pixel(x, y);
                }
            }
        // Ink within the slack of each pixel, worked out once for the searches.
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                if (!inked(x, y))
                    continue;
                for (int d = -1; d <= 1; ++d) {
                    set(across_, x + d, y);
                    set(down_, x, y + d);
                    for (int e = -1; e <= 1; ++e)
                        set(around_, x + d, y + e);
                }
            }
    }

    [[nodiscard]] bool near(const StrokePixel& stroke, QPoint shift) const {
        const QPoint p = stroke.at + shift;
        if (p.x() < 0 || p.y() < 0 || p.x() >= width_ || p.y() >= height_)
            return false;
        const std::vector<quint8>& map = stroke.slack == Slack::Across ? across_
                                         : stroke.slack == Slack::Down ? down_
                                                                       : around_;
        return map[index(p.x(), p.y())] != 0;
    }
    // 0 off the drawing: what an edge cut off is not drawn.
    [[nodiscard]] int strength(int x, int y) const {
        return x >= 0 && y >= 0 && x < width_ && y < height_ ? strength_[index(x, y)] : 0;
    }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] QRgb background() const { return background_; }
    // The text's colour: what stands farthest from the background.
    [[nodiscard]] QRgb foreground() const { return foreground_; }

private:
    [[nodiscard]] std::size_t size() const {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    }
    [[nodiscard]] std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    [[nodiscard]] bool inked(int x, int y) const { return strength(x, y) > kInkContrast; }
    void set(std::vector<quint8>& map, int x, int y) const {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            map[index(x, y)] = 1;
    }

    QRgb background_;
    QRgb foreground_ = 0;
    int width_;
    int height_;
    std::vector<quint8> strength_;
    std::vector<quint8> across_;
    std::vector<quint8> down_;
    std::vector<quint8> around_;
};

// The glyph as the font engine draws it on its own, in the drawing's colours, with its origin a
// fraction `phase` of a pixel right of a pixel's edge.
std::vector<EnginePixel> EngineDrawing(const Glyph& glyph, const InkMap& ink, int phase,
                                       qreal scale) {
    QImage image(glyph.box.size(), QImage::Format_RGB32);
    image.fill(ink.background());
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    painter.setPen(QColor(ink.foreground()));
    QGlyphRun run;
    run.setRawFont(glyph.font);
    run.setGlyphIndexes({glyph.index});
    run.setPositions({QPointF(0, 0)});
    // A 256th past the fraction, so that scaling to logical pixels and back cannot round the
    // glyph into the pixel before.
    const QPointF origin(-glyph.box.left() + phase / qreal(kPhases) + 1.0 / 256, -glyph.box.top());
    painter.drawGlyphRun(origin / scale, run);
    painter.end();
    std::vector<EnginePixel> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const int strength = Strength(image.pixel(x, y), ink.background()); strength > 0)
                pixels.push_back({x, y, strength});
    return pixels;
}

void DrawEngineGlyphs(const std::vector<Glyph>& glyphs, const InkMap& ink, qreal scale) {
    for (const Glyph& glyph : glyphs) {
        if (glyph.engineDrawn && glyph.engineBackground == ink.background() &&
            glyph.engineForeground == ink.foreground())
            continue;
        for (int phase = 0; phase < kPhases; ++phase)
            glyph.engine[static_cast<std::size_t>(phase)] = EngineDrawing(glyph, ink, phase, scale);
        glyph.engineBackground = ink.background();
        glyph.engineForeground = ink.foreground();
        glyph.engineDrawn = true;
    }
}

// Where a glyph's box lies on the drawing: the pixel under its top left, and which of the
// engine's drawings of it.
struct Placement {
    QPoint at;
    int phase;
};

// A glyph whose origin falls at `origin` (device pixels), at the fraction one step along from
// there (-1, 0 or +1 of the steps of `kPhases`).
Placement Place(const Glyph& glyph, QPointF origin, int step) {
    const int steps = qFloor(origin.x() * kPhases + 0.5) + step;
    const int pixel = steps >= 0 ? steps / kPhases : -((-steps + kPhases - 1) / kPhases);
    return {QPoint(pixel, qFloor(origin.y() + 0.5)) + glyph.box.topLeft(), steps - pixel * kPhases};
}

// How much less ink the drawing has than the engine's drawing of the glyph, placed so.
long long Deficit(const InkMap& ink, const Glyph& glyph, const Placement& placed) {
    long long deficit = 0;
    for (const EnginePixel& p : glyph.engine[static_cast<std::size_t>(placed.phase)])
        deficit += std::max(0, p.strength - ink.strength(placed.at.x() + p.x, placed.at.y() + p.y));
    return deficit;
}

std::vector<QPoint> Missing(const InkMap& ink, const Glyph& glyph, const Placement& placed) {
    std::vector<QPoint> missing;
    for (const EnginePixel& p : glyph.engine[static_cast<std::size_t>(placed.phase)]) {
        const QPoint at = placed.at + QPoint(p.x, p.y);
        if (p.strength - ink.strength(at.x(), at.y()) > kEngineDeficit)
            missing.push_back(at);
    }
    return missing;
}

// The pixels the engine's own drawing of each glyph inks and the drawing lacks. The glyphs keep
// the places the layout gives them: the line is tried at each eighth of a pixel within two of
// `shift` (where the outlines put it), and each glyph an eighth either way, as the engine may
// round its position the other way. So a glyph cannot move onto a neighbour's stroke to make up
// for one it lost; ink drawn over it (a neighbouring letter, a caret) is no loss.
void CompareWithEngine(const InkMap& ink, const std::vector<Glyph>& glyphs, QPoint shift,
                       qreal scale, InkReport& report) {
    DrawEngineGlyphs(glyphs, ink, scale);
    constexpr int kReach = 2;
    std::vector<QHash<quint64, long long>> deficits(glyphs.size());
    const auto deficit = [&](std::size_t k, const Placement& placed) {
        const quint64 key =
            (quint64(quint32(placed.at.x())) << 32 | quint32(placed.at.y())) * kPhases +
            quint64(placed.phase);
        auto found = deficits[k].constFind(key);
        if (found == deficits[k].constEnd())
            found = deficits[k].insert(key, Deficit(ink, glyphs[k], placed));
        return *found;
    };

    long long bestTotal = std::numeric_limits<long long>::max();
    std::vector<Placement> best(glyphs.size());
    std::vector<Placement> placements(glyphs.size());
    // Nearest first: the search gives up on a place as soon as it is worse than the best so far.
    const auto nearFirst = [](int i) { return i % 2 == 0 ? i / 2 : -(i + 1) / 2; };
    for (int i = 0; i <= 2 * kReach; ++i)
        for (int j = 0; j <= 2 * kReach * kPhases; ++j) {
            const QPointF lineOrigin(shift.x() + nearFirst(j) / qreal(kPhases),
                                     shift.y() + nearFirst(i));
            long long total = 0;
            for (std::size_t k = 0; k < glyphs.size() && total < bestTotal; ++k) {
                long long least = std::numeric_limits<long long>::max();
                for (int step = -1; step <= 1; ++step) {
                    const Placement placed = Place(glyphs[k], lineOrigin + glyphs[k].origin, step);
                    if (const long long d = deficit(k, placed); d < least) {
                        least = d;
                        placements[k] = placed;
                    }
                }
                total += least;
            }
            if (total < bestTotal) {
                bestTotal = total;
                best = placements;
            }
        }

    for (std::size_t k = 0; k < glyphs.size(); ++k) {
        const auto missing = static_cast<int>(Missing(ink, glyphs[k], best[k]).size());
        if (missing > 0 && report.engineMissing == 0)
            report.firstEngineLoss = glyphs[k].name;
        report.engineMissing += missing;
    }
}

using Line = std::vector<Glyph>;

// The paragraph laid out as a field or label lays it out, a line each as it breaks at `wrapWidth`
// (none when 0).
void LayOutParagraph(QTextLayout& layout, Qt::LayoutDirection direction, int wrapWidth) {
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(wrapWidth > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal top = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth > 0 ? wrapWidth : 100000);
        line.setPosition({0, top});
        top += line.height();
    }
    layout.endLayout();
}

// The glyph's outline, placed, filled with antialiasing at the drawing's scale, in `area`.
QImage OutlineCoverage(const QPainterPath& placed, qreal scale, const QRect& area) {
    QImage coverage(area.size(), QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-area.topLeft());
    painter.scale(scale, scale);
    painter.fillPath(placed, Qt::black);
    painter.end();
    return coverage;
}

// The stroke pixels of a glyph's coverage, each with the way its stroke runs (which decides
// the slack it is given), at their places in the drawing.
std::vector<StrokePixel> StrokePixels(const QImage& coverage, QPoint areaTopLeft) {
    const auto stroke = [&coverage](int x, int y) {
        return coverage.valid(x, y) && qAlpha(coverage.pixel(x, y)) >= kStrokeCoverage;
    };
    std::vector<StrokePixel> strokes;
    for (int y = 0; y < coverage.height(); ++y)
        for (int x = 0; x < coverage.width(); ++x) {
            if (!stroke(x, y))
                continue;
            const bool vertical = stroke(x, y - 1) && stroke(x, y + 1);
            const bool horizontal = stroke(x - 1, y) && stroke(x + 1, y);
            const Slack slack = vertical == horizontal ? Slack::Around
                                : vertical             ? Slack::Across
                                                       : Slack::Down;
            strokes.push_back({areaTopLeft + QPoint(x, y), slack});
        }
    return strokes;
}

// One glyph of a run, from its outline; none for a glyph without one (a space).
std::optional<Glyph> OutlineGlyph(const QRawFont& raw, quint32 index, QPointF position, qreal scale,
                                  const QString& name) {
    QPainterPath path = raw.pathForGlyph(index);
    if (path.isEmpty())
        return std::nullopt;
    const QRectF bounds = path.boundingRect();
    path.translate(position);
    const QRect area =
        QRectF(path.boundingRect().topLeft() * scale, path.boundingRect().size() * scale)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
    // Hinting may widen a glyph's ink by a pixel or so on each side.
    constexpr int kMargin = 3;
    Glyph glyph;
    glyph.name = name;
    glyph.font = raw;
    glyph.index = index;
    glyph.origin = position * scale;
    glyph.box = QRectF(bounds.topLeft() * scale, bounds.size() * scale)
                    .toAlignedRect()
                    .adjusted(-kMargin, -kMargin, kMargin, kMargin);
    // A glyph too thin for any pixel to be a stroke (an alef, a dot at a small size) is still
    // compared with the engine's drawing of it.
    glyph.strokes = StrokePixels(OutlineCoverage(path, scale, area), area.topLeft());
    return glyph;
}

// Each glyph of one paragraph, filled from its outline with antialiasing at the drawing's scale;
// a line each as the paragraph breaks into lines at `wrapWidth` (none when 0).
std::vector<Line> OutlineGlyphs(const QString& paragraph, const QFont& font,
                                Qt::LayoutDirection direction, qreal scale, int wrapWidth,
                                int& lineNumber) {
    QTextLayout layout(paragraph, font);
    LayOutParagraph(layout, direction, wrapWidth);
    std::vector<Line> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        Line glyphs;
        ++lineNumber;
        for (const QGlyphRun& run : layout.lineAt(i).glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype k = 0; k < indexes.size(); ++k) {
                const QString name =
                    QStringLiteral("line %1, glyph %2").arg(lineNumber).arg(glyphs.size() + 1);
                if (auto glyph =
                        OutlineGlyph(run.rawFont(), indexes.at(k), positions.at(k), scale, name))
                    glyphs.push_back(std::move(*glyph));
            }
        }
        lines.push_back(std::move(glyphs));
    }
    return lines;
}

int Covered(const InkMap& ink, const std::vector<StrokePixel>& strokes, QPoint shift) {
    return static_cast<int>(std::count_if(strokes.begin(), strokes.end(),
                                          [&](const auto& p) { return ink.near(p, shift); }));
}

// The ink right under the stroke pixels, without slack.
long long InkUnder(const InkMap& ink, const std::vector<StrokePixel>& strokes, QPoint shift) {
    long long total = 0;
    for (const StrokePixel& p : strokes)
        total += ink.strength(p.at.x() + shift.x(), p.at.y() + shift.y());
    return total;
}

// Where the whole line's strokes match the drawing best: first with a sample of some hundred
// stroke pixels over every place, a few pixels beyond the edges (so that a line cut off by an
// edge is still found), then with all of them around the few best places, by the ink right
// under them. The slack lets neighbouring places cover as many stroke pixels, and a line let to
// drift by its slack could lend a lost letter's strokes the ink of the letter beside it.
QPoint BestLineShift(const InkMap& ink, const std::vector<StrokePixel>& all) {
    int minX = std::numeric_limits<int>::max(), maxX = std::numeric_limits<int>::min();
    int minY = minX, maxY = maxX;
    for (const auto& [p, slack] : all) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    constexpr int kBeyond = 4;
    const int xFrom = std::min(-minX - kBeyond, ink.width() - 1 - maxX + kBeyond);
    const int xTo = std::max(-minX - kBeyond, ink.width() - 1 - maxX + kBeyond);
    const int yFrom = std::min(-minY - kBeyond, ink.height() - 1 - maxY + kBeyond);
    const int yTo = std::max(-minY - kBeyond, ink.height() - 1 - maxY + kBeyond);
    std::vector<StrokePixel> sample;
    for (std::size_t i = 0; i < all.size(); i += std::max<std::size_t>(1, all.size() / 128))
        sample.push_back(all[i]);
    constexpr std::size_t kCandidates = 16;
    std::vector<std::pair<int, QPoint>> candidates; // score, shift; best first
    for (int dy = yFrom; dy <= yTo; ++dy)
        for (int dx = xFrom; dx <= xTo; ++dx) {
            const int score = Covered(ink, sample, {dx, dy});
            if (candidates.size() == kCandidates && score <= candidates.back().first)
                continue;
            candidates.insert(std::upper_bound(candidates.begin(), candidates.end(), score,
                                               [](int s, const auto& c) { return s > c.first; }),
                              {score, QPoint(dx, dy)});
            if (candidates.size() > kCandidates)
                candidates.pop_back();
        }
    QPoint best;
    std::pair<int, long long> bestScore{-1, -1};
    for (const auto& [score, around] : candidates)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint shift = around + QPoint(dx, dy);
                const std::pair<int, long long> full{Covered(ink, all, shift),
                                                     InkUnder(ink, all, shift)};
                if (full.second > bestScore.second ||
                    (full.second == bestScore.second && full.first > bestScore.first)) {
                    bestScore = full;
                    best = shift;
                }
            }
    return best;
}

// Each glyph's outline within a pixel of the line's place, the nearest place first (hinting may
// round a glyph's position the other way than the outlines' layout does), again by the ink
// right under its strokes: with the slack on top, a glyph let to move by its best cover could
// reach two pixels over, onto the stem of the letter beside it. Its lost stroke pixels go into
// the report.
void CompareGlyphStrokes(const InkMap& ink, const std::vector<Glyph>& glyphs, QPoint lineShift,
                         InkReport& report) {
    static constexpr QPoint kNearFirst[] = {{0, 0},   {-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    int worstLoss = 0;
    for (const Glyph& glyph : glyphs) {
        ++report.glyphs;
        if (glyph.strokes.empty())
            continue;
        QPoint glyphShift = lineShift;
        long long glyphScore = -1;
        for (QPoint near : kNearFirst)
            if (const long long score = InkUnder(ink, glyph.strokes, lineShift + near);
                score > glyphScore) {
                glyphScore = score;
                glyphShift = lineShift + near;
            }
        std::vector<QPoint> lost;
        for (const StrokePixel& p : glyph.strokes) {
            report.strokes.push_back(p.at + glyphShift);
            if (!ink.near(p, glyphShift))
                lost.push_back(p.at);
        }
        report.strokePixels += static_cast<int>(glyph.strokes.size());
        report.lostPixels += static_cast<int>(lost.size());
        report.largestLoss = std::max(report.largestLoss, LargestTouchingGroup(lost));
        if (static_cast<int>(lost.size()) > worstLoss) {
            worstLoss = static_cast<int>(lost.size());
            report.worstGlyph = glyph.name;
        }
    }
}

void CompareLine(const InkMap& ink, const std::vector<Glyph>& glyphs, qreal scale,
                 InkReport& report) {
    std::vector<StrokePixel> all;
    for (const Glyph& glyph : glyphs)
        all.insert(all.end(), glyph.strokes.begin(), glyph.strokes.end());
    if (all.empty())
        return;
    const QPoint best = BestLineShift(ink, all);
    CompareGlyphStrokes(ink, glyphs, best, report);
    CompareWithEngine(ink, glyphs, best, scale, report);
}

} // namespace

struct ExpectedInk::Lines {
    qreal scale;
    std::vector<Line> lines;
};

ExpectedInk::ExpectedInk(const QString& text, const QFont& font, Qt::LayoutDirection direction,
                         qreal scale, int wrapWidth)
    : lines_(std::make_unique<Lines>(Lines{scale, {}})) {
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'));
    int lineNumber = 0;
    for (const QString& paragraph : paragraphs)
        for (Line& line : OutlineGlyphs(paragraph, font, direction, scale, wrapWidth, lineNumber))
            lines_->lines.push_back(std::move(line));
}

ExpectedInk::~ExpectedInk() = default;

InkReport ExpectedInk::compare(const QImage& drawn) const {
    const InkMap ink(drawn);
    InkReport report;
    for (const Line& line : lines_->lines)
        CompareLine(ink, line, lines_->scale, report);
    return report;
}

QImage DrawnImage(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

InkReport CompareInk(const QImage& drawn, const QString& text, const QFont& font,
                     Qt::LayoutDirection direction, int wrapWidth) {
    return ExpectedInk(text, font, direction, drawn.devicePixelRatio(), wrapWidth).compare(drawn);
}

int LargestTouchingGroup(std::vector<QPoint> lost) {
    int largest = 0;
    while (!lost.empty()) {
        std::vector<QPoint> group{lost.back()};
        lost.pop_back();
        for (std::size_t i = 0; i < group.size(); ++i) {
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

QRect InkBounds(const QImage& drawn) {
    const QRgb background = Background(drawn);
    QRect bounds;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (IsInk(drawn.pixel(x, y), background))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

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
