#include "DesktopDriver.h"

#include "DesktopHost.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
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

void TypeDate(const char* year, const char* month, const char* day) {
    Xdotool({"type", year});
    Xdotool({"key", "Tab"});
    Xdotool({"type", month});
    Xdotool({"key", "Tab"});
    Xdotool({"type", day});
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

bool HoldsTheKeyboard(const QWidget* window) {
    const QString xid = XWindowOf(window);
    // Between two windows no window is active, and xdotool says so by failing: that is a "no".
    const auto ask = [](const char* question) {
        return RunOnHost(
                   "env",
                   {"sh", "-c",
                    QStringLiteral("xdotool %1 2>/dev/null; true").arg(QLatin1String(question))})
            .trimmed();
    };
    return window->isActiveWindow() && !xid.isEmpty() && ask("getactivewindow") == xid &&
           ask("getwindowfocus -f") == xid;
}

QImage SettledOnScreen(const QWidget* window, QRect area) {
    const auto look = [&] {
        const QPoint at = window->mapToGlobal(area.topLeft());
        return window->screen()
            ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
            .toImage();
    };
    // Wine hands a window's pixels to the X server a little after they were drawn: the area is
    // looked at until three looks in a row agree. A window not drawn yet is one flat colour, and
    // on a busy machine it can stay so for three looks; every area looked at holds a control or
    // a text, so a flat one is not settled.
    const auto flat = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    };
    QImage last = look();
    int agreeing = 1;
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = look();
            agreeing = now == last ? agreeing + 1 : 1;
            last = now;
            return agreeing >= 3 && !flat(now);
        },
        kPatience);
    return last;
}

void WaitForKeyboard(const QWidget* window) {
    // The wait runs the event loop, where the window may close and be destroyed: it is followed
    // by a guard, and its going is a failure of its own.
    const QPointer<const QWidget> watched(window);
    const QByteArray name = window->metaObject()->className();
    if (!QTest::qWaitFor([&] { return !watched || HoldsTheKeyboard(watched); }, kPatience))
        qFatal("%s never got the keyboard", name.constData());
    if (!watched)
        qFatal("%s closed while it waited for the keyboard", name.constData());
}

} // namespace zelvato::test
