// A UI Automation client in a process of its own, as a Windows screen reader is: starts the
// program, finds its window, walks the window's tree of elements through UI Automation's node
// functions and checks that every control a person uses is there, with the name and control
// type a screen reader speaks. Prints the tree it read and one line per check.
//
//   uia_client PROGRAM.exe

#include <windows.h>
#include <oleauto.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// ---- UI Automation's node functions (uiautomationcoreapi.h), looked up at run time ----------

using HUIANODE = void*;
struct UiaCondition {
    int conditionType; // ConditionType_True = 0
};
struct UiaCacheRequest {
    UiaCondition* viewCondition;
    int scope; // TreeScope_Element = 1
    int* properties;
    int propertyCount;
    int* patterns;
    int patternCount;
    int elementMode; // AutomationElementMode_Full = 1
};

using NodeFromHandle = HRESULT(WINAPI*)(HWND, HUIANODE*);
using GetPropertyValue = HRESULT(WINAPI*)(HUIANODE, int, VARIANT*);
using Navigate = HRESULT(WINAPI*)(HUIANODE, int, UiaCondition*, UiaCacheRequest*, SAFEARRAY**,
                                  BSTR*);
using NodeFromVariant = HRESULT(WINAPI*)(VARIANT*, HUIANODE*);
using NodeRelease = BOOL(WINAPI*)(HUIANODE);

constexpr int kNextSibling = 1;
constexpr int kFirstChild = 3;
constexpr int kControlTypeProperty = 30003;
constexpr int kNameProperty = 30005;

struct Uia {
    NodeFromHandle nodeFromHandle = nullptr;
    GetPropertyValue getPropertyValue = nullptr;
    Navigate navigate = nullptr;
    NodeFromVariant nodeFromVariant = nullptr;
    NodeRelease nodeRelease = nullptr;

    bool load() {
        HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr,
                                      LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!core)
            return false;
        auto find = [core](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                reinterpret_cast<void*>(GetProcAddress(core, name)));
            return function != nullptr;
        };
        return find(nodeFromHandle, "UiaNodeFromHandle") &&
               find(getPropertyValue, "UiaGetPropertyValue") && find(navigate, "UiaNavigate") &&
               find(nodeFromVariant, "UiaHUiaNodeFromVariant") &&
               find(nodeRelease, "UiaNodeRelease");
    }
};

Uia uia;

// One element as a screen reader gets it.
struct Element {
    int depth;
    int controlType;
    std::wstring name;
};

std::wstring StringProperty(HUIANODE node, int property) {
    VARIANT value;
    VariantInit(&value);
    std::wstring text;
    if (SUCCEEDED(uia.getPropertyValue(node, property, &value)) && value.vt == VT_BSTR &&
        value.bstrVal)
        text.assign(value.bstrVal, SysStringLen(value.bstrVal));
    VariantClear(&value);
    return text;
}

int IntProperty(HUIANODE node, int property) {
    VARIANT value;
    VariantInit(&value);
    int number = -1;
    if (SUCCEEDED(uia.getPropertyValue(node, property, &value))) {
        if (value.vt == VT_I4)
            number = value.lVal;
        else if (value.vt == VT_BOOL)
            number = value.boolVal ? 1 : 0;
    }
    VariantClear(&value);
    return number;
}

// The node next to this one in the given direction, or none.
HUIANODE Step(HUIANODE node, int direction) {
    UiaCondition all{0};
    UiaCacheRequest request{&all, 1, nullptr, 0, nullptr, 0, 1};
    SAFEARRAY* data = nullptr;
    BSTR structure = nullptr;
    HUIANODE next = nullptr;
    if (SUCCEEDED(uia.navigate(node, direction, &all, &request, &data, &structure)) && data) {
        LONG index[2] = {0, 0};
        VARIANT first;
        VariantInit(&first);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &first)))
            uia.nodeFromVariant(&first, &next);
        // The node keeps its own reference; the array's goes with the array.
        SafeArrayDestroy(data);
    }
    SysFreeString(structure);
    return next;
}

void Walk(HUIANODE node, int depth, std::vector<Element>& elements) {
    elements.push_back({depth, IntProperty(node, kControlTypeProperty),
                        StringProperty(node, kNameProperty)});
    if (depth > 12)
        return;
    for (HUIANODE child = Step(node, kFirstChild); child;) {
        Walk(child, depth + 1, elements);
        HUIANODE next = Step(child, kNextSibling);
        uia.nodeRelease(child);
        child = next;
    }
}

// ---- The program under test -----------------------------------------------------------------

struct Search {
    DWORD process;
    HWND window;
};

BOOL CALLBACK FindProgramWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

// The controls a person uses, by control type and name as a screen reader speaks them: the name
// written out, "*" for any name but none, nullptr for any name at all.
constexpr int kButton = 50000;
constexpr int kEdit = 50004;
constexpr int kMenuBar = 50010;
constexpr int kMenuItem = 50011;
constexpr int kRadioButton = 50013;
constexpr int kWindow = 50032;

struct Expected {
    int controlType;
    const wchar_t* name;
};

constexpr Expected kExpected[] = {
    {kWindow, L"*"}, // the window's caption, whatever it is
    {kMenuBar, nullptr},
    {kMenuItem, L"Help"},
    {kRadioButton, L"Gregorian To Solar-Hijri, Latin digits"},
    {kRadioButton, L"Solar-Hijri To Gregorian, Latin digits"},
    {kRadioButton, L"Gregorian To Solar-Hijri, Persian digits"},
    {kRadioButton, L"Solar-Hijri To Gregorian, Persian digits"},
    {kButton, L"="},
    {kEdit, L"Gregorian year"},
    {kEdit, L"Gregorian month"},
    {kEdit, L"Gregorian day"},
    {kEdit, L"Solar Hijri year"},
    {kEdit, L"Solar Hijri month"},
    {kEdit, L"Solar Hijri day"},
    {kEdit, L"Weekday name, English"},
    {kEdit, L"Weekday name, Persian"},
    {kEdit, L"Gregorian month name, English"},
    {kEdit, L"Solar Hijri month name, Persian"},
    {kEdit, L"Gregorian month name, Persian"},
    {kEdit, L"Solar Hijri month name, English"},
};

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr,
                                         nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uia_client PROGRAM.exe\n");
        return 2;
    }
    if (!uia.load()) {
        std::printf("FAIL: UI Automation's node functions are missing\n");
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    if (!CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::printf("FAIL: the program did not start (error %lu)\n", GetLastError());
        return 1;
    }
    // The window, once the program has shown it (a minute at most).
    Search search{started.dwProcessId, nullptr};
    for (int tries = 0; tries < 600 && !search.window; ++tries) {
        WaitForSingleObject(started.hProcess, 100);
        EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&search));
    }
    int failures = 0;
    int passes = 0;
    if (!search.window) {
        std::printf("FAIL: the program showed no window\n");
        ++failures;
    } else {
        HUIANODE root = nullptr;
        std::vector<Element> elements;
        if (FAILED(uia.nodeFromHandle(search.window, &root)) || !root) {
            std::printf("FAIL: UI Automation has no element for the window\n");
            ++failures;
        } else {
            Walk(root, 0, elements);
            uia.nodeRelease(root);
        }
        for (const Element& element : elements)
            std::printf("%*s%d \"%s\"\n", element.depth * 2, "", element.controlType,
                        Utf8(element.name).c_str());
        for (const Expected& expected : kExpected) {
            bool found = false;
            for (const Element& element : elements)
                found = found ||
                        (element.controlType == expected.controlType &&
                         (!expected.name || element.name == expected.name ||
                          (std::wstring(expected.name) == L"*" && !element.name.empty())));
            std::printf("%s: control type %d named \"%s\"\n", found ? "PASS" : "FAIL",
                        expected.controlType,
                        expected.name ? Utf8(expected.name).c_str() : "(any)");
            (found ? passes : failures) += 1;
        }
    }
    // The window closes as a user closes it.
    if (search.window)
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures ? 1 : 0;
}
