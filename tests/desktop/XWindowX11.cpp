/*
 * Uses Qt's window id as the X window, and searches PATH for programs, giving an empty string for
 * one not found.
 */
#include "XWindow.h"

#include <QStandardPaths>
#include <QWidget>

namespace zelvato::test {

QString XWindowOf(const QWidget* window) {
    return QString::number(window->winId());
}

QString HostProgram(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

} // namespace zelvato::test
