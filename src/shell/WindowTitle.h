#pragma once

class QWidget;

namespace zelvato {

// Shows a shown top-level window with a truly empty title. Qt puts the application name in the
// place of an empty title; this replaces it in what the window system has, once the window
// exists. Nothing changes on platforms without a title (offscreen).
void ShowEmptyTitle(QWidget* window);

} // namespace zelvato
