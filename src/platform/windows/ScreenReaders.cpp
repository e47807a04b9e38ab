#include "Platform.h"
#include "SystemFunction.h"
#include "UiaNotificationHook.h"

#include <QTimer>
#include <QWidget>

#include <windows.h>
// After windows.h, which it builds on.
#include <oleauto.h>

namespace zelvato {

namespace {

// UI Automation's own functions: Windows before 10 version 1709 has no notifications, and a
// program that linked them would not start there.
struct UiAutomation {
    using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IUnknown**);
    using RaiseNotificationEvent = HRESULT(WINAPI*)(IUnknown*, int, int, BSTR, BSTR);
    HostProviderFromHwnd hostProviderFromHwnd =
        SystemFunction<HostProviderFromHwnd>(L"uiautomationcore.dll", "UiaHostProviderFromHwnd");
    RaiseNotificationEvent raiseNotificationEvent = SystemFunction<RaiseNotificationEvent>(
        L"uiautomationcore.dll", "UiaRaiseNotificationEvent");
};

RaiseNotificationFunction raiseNotification = SystemRaiseNotification;

} // namespace

bool SystemRaiseNotification(std::uintptr_t window, int kind, int processing, const wchar_t* text,
                             const wchar_t* activityId) {
    static const UiAutomation uia;
    if (!uia.hostProviderFromHwnd || !uia.raiseNotificationEvent)
        return false;
    IUnknown* provider = nullptr;
    if (FAILED(uia.hostProviderFromHwnd(reinterpret_cast<HWND>(window), &provider)) || !provider)
        return false;
    BSTR displayString = SysAllocString(text);
    BSTR activity = SysAllocString(activityId);
    const HRESULT result =
        uia.raiseNotificationEvent(provider, kind, processing, displayString, activity);
    SysFreeString(activity);
    SysFreeString(displayString);
    provider->Release();
    return SUCCEEDED(result);
}

RaiseNotificationFunction SetRaiseNotification(RaiseNotificationFunction function) {
    const RaiseNotificationFunction previous = raiseNotification;
    raiseNotification = function ? function : SystemRaiseNotification;
    return previous;
}

// Qt 6.4's UI Automation bridge raises nothing when a notice appears, so the window raises a
// notification of its own. Every one is heard in turn (ImportantAll), after the focus move that
// usually comes with a new state; the activity tells results from new states apart.
void AnnounceToScreenReaders(QWidget* source, Announcement kind, const QString& text) {
    QWidget* window = source->window();
    // With the window as the timer's context, a window gone by then takes the call with it.
    QTimer::singleShot(0, window, [window, kind, text] {
        if (!window->isVisible())
            return;
        const bool result = kind == Announcement::Result;
        raiseNotification(static_cast<std::uintptr_t>(window->winId()),
                          result ? kActionCompleted : kOther, kImportantAll,
                          reinterpret_cast<const wchar_t*>(text.utf16()),
                          result ? L"ConversionResult" : L"NewMode");
    });
}

// The notification above is what a UI Automation screen reader hears; the notice stays hidden.
bool ScreenReadersHearAppearingNotices() {
    return false;
}

} // namespace zelvato
