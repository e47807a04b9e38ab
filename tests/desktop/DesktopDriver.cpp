#include "DesktopDriver.h"

#include "DesktopHost.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace zelvato::test {

void Xdotool(const QStringList& arguments) {
    (void)RunOnHost("xdotool", arguments);
}

QPoint ScreenPixels(const QWidget* widget, QPoint local) {
    return widget->mapToGlobal(local) * widget->devicePixelRatioF();
}

void MoveMouseTo(QPoint screen) {
    // Not --sync: it waits for a motion that never comes when the pointer is already there.
    Xdotool({"mousemove", QString::number(screen.x()), QString::number(screen.y())});
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

bool HoldsTheKeyboard(const QWidget* window) {
    const QString xid = XWindowOf(window);
    // Between two windows no window is active, and xdotool says so by failing: that is a "no".
    const auto ask = [](const char* question) {
        return RunOnHost("env", {"sh", "-c", QStringLiteral("xdotool %1 2>/dev/null; true")
                                                 .arg(QLatin1String(question))})
            .trimmed();
    };
    return window->isActiveWindow() && !xid.isEmpty() && ask("getactivewindow") == xid &&
           ask("getwindowfocus -f") == xid;
}

void WaitForKeyboard(const QWidget* window) {
    if (!QTest::qWaitFor([window] { return HoldsTheKeyboard(window); }, kPatience))
        qFatal("%s never got the keyboard", window->metaObject()->className());
}

} // namespace zelvato::test
