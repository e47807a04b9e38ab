#pragma once

#include <QImage>
#include <QString>

class QFont;
class QWidget;

namespace zelvato::test {

// How a text drawn by the program compares with the same text filled from the font's outlines.
struct InkReport {
    int glyphs = 0;       // glyphs of the text that have ink of their own
    int strokePixels = 0; // pixels the outlines cover at least 60 %
    int lostPixels = 0;   // of those, pixels with no drawn ink within one pixel
    int largestLoss = 0;  // the largest run of lost pixels that touch one another
    QString worstGlyph;   // the character whose glyph lost the most
};

// The widget as it is drawn on its screen, in device pixels.
[[nodiscard]] QImage DrawnImage(QWidget* widget);

// Finds where `text` is drawn in `drawn` (in `font`, a line per "\n", and more where the text
// wraps at `wrapWidth` pixels) and compares each glyph's strokes with the drawn ink near it: a
// glyph that lost a stroke or a part cut off by an edge shows as lost pixels.
[[nodiscard]] InkReport CompareInk(const QImage& drawn, const QString& text, const QFont& font,
                                   Qt::LayoutDirection direction, int wrapWidth = 0);

// Whether anything unlike the background is drawn on the outermost rows and columns.
[[nodiscard]] bool InkTouchesTheEdge(const QImage& drawn);

} // namespace zelvato::test
