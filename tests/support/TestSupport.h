#pragma once

#include <memory>

namespace zelvato {

class TForm1;

namespace test {

// The converter window, shown and active, as a person finds it after starting the program.
[[nodiscard]] std::unique_ptr<TForm1> ShowActiveMainWindow();

} // namespace test
} // namespace zelvato
