#pragma once

#include <QColor>
#include <QPalette>

#include <utility>

namespace zelvato::test {

// A dark desktop's colours over `base`, as a dark colour scheme hands them to a program: light
// text on dark window, button and field faces.
[[nodiscard]] inline QPalette DarkPalette(QPalette base) {
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                                       std::pair{QPalette::WindowText, QColor(0xee, 0xee, 0xee)},
                                       std::pair{QPalette::Button, QColor(0x42, 0x42, 0x42)},
                                       std::pair{QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)},
                                       std::pair{QPalette::Base, QColor(0x2a, 0x2a, 0x2a)},
                                       std::pair{QPalette::Text, QColor(Qt::white)}})
        base.setColor(role, colour);
    return base;
}

} // namespace zelvato::test
