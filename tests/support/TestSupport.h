#pragma once

#include <memory>

class QWidget;

namespace zelvato {

class TForm1;

namespace test {

// The converter window, shown and active, as a person finds it after starting the program.
[[nodiscard]] std::unique_ptr<TForm1> ShowActiveMainWindow();

// Asks for the shown window's activation, and asks again while it has not come, as a person
// clicks again: a window manager may pass a request over (openbox did once under Wine 10). Whether
// the window became active within a few tries.
[[nodiscard]] bool Activate(QWidget* window);

} // namespace test
} // namespace zelvato
