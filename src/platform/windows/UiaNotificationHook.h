#pragma once
// Windows only, and free of Qt: the seam where a test sees what would reach UI Automation.

#include <cstdint>

namespace zelvato {

// UI Automation's notification values, as UiaRaiseNotificationEvent takes them.
enum UiaNotificationKind : int { kActionCompleted = 2, kOther = 4 };
enum UiaNotificationProcessing : int { kImportantAll = 0 };

// The notification AnnounceToScreenReaders raises, with UiaRaiseNotificationEvent's parameters;
// the element that raises it is the host provider of the window (given as a number). Returns
// whether the system took it.
using RaiseNotificationFunction = bool (*)(std::uintptr_t window, int kind, int processing,
                                           const wchar_t* text, const wchar_t* activityId);

// Installs a replacement for the system's notification and returns the one it replaces; nullptr
// puts the system's back.
RaiseNotificationFunction SetRaiseNotification(RaiseNotificationFunction function);

// The system's own: false where Windows has no UI Automation notifications (before Windows 10
// version 1709, and Wine 8), which is no fault.
bool SystemRaiseNotification(std::uintptr_t window, int kind, int processing, const wchar_t* text,
                             const wchar_t* activityId);

} // namespace zelvato
