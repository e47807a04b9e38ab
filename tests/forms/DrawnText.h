#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class QFont;
class QWidget;

namespace zelvato::test {

// How a text drawn by the program compares with the same text as it should look.
struct InkReport {
    int glyphs = 0;              // glyphs of the text that have ink of their own
    int strokePixels = 0;        // pixels the outlines cover at least 60 %
    int lostPixels = 0;          // of those, pixels with no drawn ink within one pixel
    int largestLoss = 0;         // the largest run of lost pixels that touch one another
    QString worstGlyph;          // the character whose glyph lost the most
    std::vector<QPoint> strokes; // where the stroke pixels fell on the drawing, as compared
    // Pixels the font engine's own drawing of a glyph inks that the drawing lacks, and the first
    // glyph that lacks some. Outlines and engine may differ a little; the engine's drawing of a
    // glyph and the same engine's drawing of the whole text do not differ at all.
    int engineMissing = 0;
    QString firstEngineLoss;
};

// The widget as it is drawn on its screen, in device pixels.
[[nodiscard]] QImage DrawnImage(QWidget* widget);

// A text as it should look in `font` (a line per "\n", and more where it wraps at `wrapWidth`
// pixels), at `scale` device pixels a pixel: each glyph's outline, and the font engine's own
// drawing of each glyph. Made once, it compares any number of drawings of the text.
class ExpectedInk {
public:
    ExpectedInk(const QString& text, const QFont& font, Qt::LayoutDirection direction, qreal scale,
                int wrapWidth = 0);
    ~ExpectedInk();
    ExpectedInk(const ExpectedInk&) = delete;
    ExpectedInk& operator=(const ExpectedInk&) = delete;

    // Finds the text in `drawn` and compares glyph by glyph: a glyph that lost a stroke, a
    // column of one, a dot, or a part cut off by an edge shows as lost or missing pixels.
    [[nodiscard]] InkReport compare(const QImage& drawn) const;

private:
    struct Lines;
    std::unique_ptr<Lines> lines_;
};

// The same, made for one drawing.
[[nodiscard]] InkReport CompareInk(const QImage& drawn, const QString& text, const QFont& font,
                                   Qt::LayoutDirection direction, int wrapWidth = 0);

// The largest group of points that touch one another (eight ways).
[[nodiscard]] int LargestTouchingGroup(std::vector<QPoint> points);

// Whether anything unlike the background is drawn on the outermost rows and columns.
[[nodiscard]] bool InkTouchesTheEdge(const QImage& drawn);

// The smallest rectangle that holds every pixel unlike the background (empty where none is).
[[nodiscard]] QRect InkBounds(const QImage& drawn);

} // namespace zelvato::test
