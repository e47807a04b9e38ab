#pragma once

namespace zelvato {

// What the program sets on the application object before its window is created: the
// application's name, icon and style. The main window, a top-level window of its own, owns the
// taskbar button without further ado.
void SetUpApplication();

} // namespace zelvato
