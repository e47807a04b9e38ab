#include "NoticeRecorder.h"

#include "SpokenNotice.h"

#include <QAccessible>
#include <QEvent>

namespace zelvato::test {

namespace {

SpokenNotice* NoticeOf(QWidget* window) {
    auto* notice = window->findChild<SpokenNotice*>(QStringLiteral("ScreenReaderNotice"));
    if (!notice)
        qFatal("the window has no notice");
    return notice;
}

} // namespace

// Qt's AT-SPI bridge tells a screen reader of a widget appearing; the real-desktop suite hears
// Orca speak it.
NoticeRecorder::NoticeRecorder(QWidget* window) : window_(window) {
    NoticeOf(window)->installEventFilter(this);
}

NoticeRecorder::~NoticeRecorder() = default;

bool NoticeRecorder::toldByAppearing() {
    return true;
}

bool NoticeRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == NoticeOf(window_)) {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(watched);
        if (access->role() != QAccessible::Notification)
            qFatal("the notice is no notification");
        record(access->text(QAccessible::Name));
    }
    return false;
}

} // namespace zelvato::test
