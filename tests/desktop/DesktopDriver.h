#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

// Driving the program's windows through the X server, as a person would: shared by the
// real-desktop suites.
namespace zelvato::test {

// One xdotool command, run to its end; the X server queues what it sends for this program.
void Xdotool(const QStringList& arguments);

// Screen pixels, which xdotool speaks, from Qt's device-independent ones.
[[nodiscard]] QPoint ScreenPixels(const QWidget* widget, QPoint local);

void MoveMouseTo(QPoint screen);

// Types a date through the X server as a person does: the year into the focused field, Tab, the
// month, Tab, the day; the focus stays in the day field.
void TypeDate(const char* year, const char* month, const char* day);

// The object name of the widget with the keyboard focus, or nothing.
[[nodiscard]] QString FocusName();

// True once the window manager calls the window active and the X server sends it the keys:
// only then does a key typed through the X server reach it.
[[nodiscard]] bool HoldsTheKeyboard(const QWidget* window);

// What the screen shows of an area of a window, in the window's coordinates, once the screen has
// caught up with what was drawn.
[[nodiscard]] QImage SettledOnScreen(const QWidget* window, QRect area);

// Waits until the window holds the keyboard; a fatal test error if it never does, or if the
// window closes meanwhile.
void WaitForKeyboard(const QWidget* window);

} // namespace zelvato::test
