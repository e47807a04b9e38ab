// A library named as one of the system's (uiautomationcore.dll), planted beside the program or
// in its working folder by a test: were it ever loaded, it leaves the file that
// ZELVATO_PLANTED_MARK names, and the test fails.
#include <windows.h>

namespace {

void Mark() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"ZELVATO_PLANTED_MARK", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        Mark();
    return TRUE;
}

// The two functions the program looks up there, should it ever take this library for the
// system's.
__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND, void** provider) {
    Mark();
    *provider = nullptr;
    return E_FAIL;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(void*, int, int, void*, void*) {
    Mark();
    return E_FAIL;
}

} // extern "C"
