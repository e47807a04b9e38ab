#include "NoticeRecorder.h"

#include "UiaNotificationHook.h"

#include <QWidget>

namespace zelvato::test {

namespace {

NoticeRecorder* current = nullptr;
std::uintptr_t currentWindow = 0;
RaiseNotificationFunction replaced = nullptr;

bool RecordNotification(std::uintptr_t window, int /*kind*/, int /*processing*/,
                        const wchar_t* text, const wchar_t* /*activityId*/) {
    if (window != currentWindow)
        qFatal("a notification raised from another window than the converter's");
    current->record(QString::fromWCharArray(text));
    return true;
}

} // namespace

// Qt 6.4's UI Automation bridge raises nothing for a widget appearing; what a screen reader hears
// is the system's notification alone. (Its kinds and activities: the notification suite's.)
NoticeRecorder::NoticeRecorder(QWidget* window) : window_(window) {
    current = this;
    currentWindow = static_cast<std::uintptr_t>(window->winId());
    replaced = SetRaiseNotification(RecordNotification);
}

NoticeRecorder::~NoticeRecorder() {
    SetRaiseNotification(replaced);
    current = nullptr;
}

bool NoticeRecorder::toldByAppearing() {
    return false;
}

bool NoticeRecorder::eventFilter(QObject*, QEvent*) {
    return false;
}

} // namespace zelvato::test
