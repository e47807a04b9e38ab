#pragma once
// The one header of platform code: what the program asks of the operating system beyond what Qt
// offers. Each platform implements all of it in a folder of its own (unix/, windows/), which
// CMake picks; nothing outside these folders asks which platform it runs on.

#include "Announcement.h"

#include <QFont>
#include <QIcon>
#include <QString>

class QWidget;

namespace zelvato {

// Each section below is implemented in the file of the same name in each platform's folder.

// ---- Fonts.cpp --------------------------------------------------------------------------------

// Chooses how text is rasterised, before the application object exists (the choice is made
// when Qt loads its platform plugin).
void PrepareFontEngine();

// How the program's fonts are hinted.
[[nodiscard]] QFont::HintingPreference ProgramHinting();

// The metric-compatible Tahoma that the host carries for Wine (Debian's fonts-wine), as this
// program opens it, or nothing where the host can have no such file. Whether it exists is the
// caller's question.
[[nodiscard]] QString HostTahomaFile();

// ---- WindowSystem.cpp -------------------------------------------------------------------------

// Whether the window system Qt will use can be reached; asked before the application object
// exists, since Qt aborts the program when it cannot connect. True for platforms that need no
// display (offscreen).
[[nodiscard]] bool DisplayAvailable();

// The window system for Qt to start on, where the user has chosen none (QT_QPA_PLATFORM, Qt's
// -platform argument) and Qt's own choice would serve worse; null where Qt's choice stands.
// Asked before the application object exists. On a Wayland desktop whose compositor draws no
// title bars, Qt draws them itself; its plain ones cut the main window's title short and give
// the fixed-size windows maximize buttons. Where the desktop also runs an X server (Xwayland),
// the program starts there instead, and the desktop draws its title bars whole.
[[nodiscard]] const char* PreferredWindowSystem(int argc, char** argv);

// The rest is for shown top-level windows; nothing happens on platforms without a window system
// (offscreen).

// Shows the window with a truly empty title. Qt puts the application name in the place of an
// empty title; this replaces it in what the window system has.
void ShowEmptyTitle(QWidget* window);

// Hands a move of the window to the window system, which drags it while the pointer's button
// stays down; false where it cannot take one.
bool StartSystemMove(QWidget* window);

// Whether the window system still counts the window as the active one, whatever Qt has been
// told: a window manager or compositor that drags a window holds the keyboard meanwhile, and Qt
// sees the window lose activation though it has not. An X11 window manager says which window
// it counts as active; a Wayland compositor tells no program, so there the answer is whether a
// move that StartSystemMove asked for is still under way.
[[nodiscard]] bool IsActiveForWindowSystem(QWidget* window);

// ---- ScreenReaders.cpp ------------------------------------------------------------------------

// Tells screen readers the text through the system's own notifications, once the event being
// handled is done: a focus move that the same handler makes is spoken first, and a screen
// reader that cuts speech short on a focus change does not cut this off. Where the
// accessibility bridge already carries the program's notices (AT-SPI), or where the system has
// no such notifications, nothing happens.
void AnnounceToScreenReaders(QWidget* source, Announcement kind, const QString& text);

// Whether screen readers hear a notice by its appearing: AT-SPI tells them of a widget of the
// notification role that shows itself. UI Automation does not (its screen readers hear the
// system's notification alone), and a notice shown there would stay behind in the window's
// tree as an element carrying the last text, where a screen reader user could land on it.
[[nodiscard]] bool ScreenReadersHearAppearingNotices();

// ---- Shell.cpp --------------------------------------------------------------------------------

// Hands the address to the system to open, once, without waiting for the page and without a
// command line built from it. Whether the system could open it is not reported.
void OpenUrl(QWidget* owner, const QString& address);

// ---- Icons.cpp --------------------------------------------------------------------------------

// An icon group of the executable's own resources, by name, at the system's default icon size,
// held until released. Where executables carry no icons, none is ever held, and the caller
// takes the icon from the program's Qt resources.
class ExecutableIcon {
public:
    ExecutableIcon() = default;
    ExecutableIcon(const ExecutableIcon&) = delete;
    ExecutableIcon& operator=(const ExecutableIcon&) = delete;
    ~ExecutableIcon() { release(); }

    // Loads the group (Windows matches resource names without regard to case); false when the
    // executable has no such group, or no resources at all.
    bool load(QStringView name);
    void release();
    [[nodiscard]] QIcon icon() const { return icon_; }

private:
    void* handle_ = nullptr; // what the system lends until release
    QIcon icon_;
};

} // namespace zelvato
