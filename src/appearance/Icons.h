#pragma once

#include <QIcon>
#include <QStringView>

namespace zelvato {

// The application icon ("zelvato"): the windows' icon and the about box's first icon.
[[nodiscard]] QIcon ApplicationIcon();

// An icon group of the program's own resources by name, matched without regard to case as the
// Windows resource loader matches names. A null icon when there is no such group.
[[nodiscard]] QIcon LoadIconGroup(QStringView name);

// The system's default icon size in device-independent pixels (32 on Windows at 96 dpi).
[[nodiscard]] int DefaultIconSize();

} // namespace zelvato
