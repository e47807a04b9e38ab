#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The machine the X server runs on, as the real-desktop suite reaches it: the same from a Linux
// test and from a Windows test under Wine.
namespace zelvato::test {

// How long the suite waits for what it needs (a window manager, Wine, a host program) before
// it calls it a failure: long, since they take their time under load; never a fixed wait.
inline constexpr int kPatience = 20000;

// The X window that the window manager and xdotool know a top-level window by: the window
// itself on X11; under Wine, the X window Wine made for it.
[[nodiscard]] QString XWindowOf(const QWidget* window);

// Runs a program of the host (xdotool, xprop) to its end and returns what it printed; a
// program that cannot be run or does not end is a fatal test error.
[[nodiscard]] QString RunOnHost(const char* program, const QStringList& arguments);

// A scratch file that the host and this program both reach, by the name each knows it by.
struct HostFile {
    QString host;
    QString here;
};
[[nodiscard]] HostFile ScratchOnHost(const char* name);

// Hands a script to the host's /bin/sh and returns at once: for what must go on while this
// program's thread is held (Windows runs a window move in a loop of its own until the button
// is released).
void StartScriptOnHost(const QString& script);

// True where the platform's native theme draws buttons and menu bars (Windows with visual
// styles on); false on X11, where Qt's own style draws them from its palette.
[[nodiscard]] bool NativeThemeDrawsControls();

// Starts a program of the host that runs until StopOnHost() is given the same name.
void StartOnHost(const char* program, const QStringList& arguments);
void StopOnHost(const char* program);

} // namespace zelvato::test
