#pragma once

class QWidget;

namespace zelvato {

// Places a top-level window, not yet shown, in the middle of its screen's work area.
void CenterOnScreen(QWidget* window);

} // namespace zelvato
