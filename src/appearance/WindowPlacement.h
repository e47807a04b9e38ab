#pragma once

class QWidget;

namespace zelvato {

// Places a top-level window, not yet shown, in the middle of its screen's work area.
void CenterOnScreen(QWidget* window);

// The screen's pixels per inch in device pixels, as Windows reports it (96 at 100 %, 144 at
// 150 %), whatever part of the scaling Qt already does.
[[nodiscard]] int ScreenPixelsPerInch(const QWidget* widget);

} // namespace zelvato
