// A UI Automation client in a process of its own, as a Windows screen reader is: starts the
// program, finds its window, and reads it through UI Automation's node functions: the window's
// own element, then the whole tree of its controls, each with the control type and name a
// screen reader speaks and, for the fields, whether they are read-only, and their text. Prints
// what it read as it reads it, and one line per fault (UiaTree.h, TreeFaults); then damages a
// copy of what it read as a fault in the program would (a name gone, a control of another type,
// a result field editable), and checks that each is found: a check that finds none is no check.
// Then it converts a date and picks another mode from the keyboard, and reads the window again:
// what the program said to screen readers must not stay behind in its tree.
//
//   uia_client PROGRAM.exe
//
// Wine 8 cannot walk into the controls of a program whose elements are served by its main
// thread's COM apartment, as Qt serves them: its UI Automation waits in that thread for a thread
// of its own that calls back into it. (It lacks UiaNodeFromFocus and UiaNodeFromPoint, the
// other ways in.) So there alone the walk has a time limit; past it the client says so and
// checks the window's own element alone. Wine 10 and Windows read the whole tree, or fail.

#include "UiaTree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

using namespace zelvato::test;

namespace {

constexpr DWORD kWalkLimitMs = 20000;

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

void Print(const UiaElement& element) {
    std::printf("%*s%d \"%s\"%s%s\n", element.depth * 2, "", element.controlType,
                Utf8(element.name).c_str(),
                element.readOnly == -1 ? ""
                : element.readOnly     ? " read-only"
                                       : " editable",
                element.hasValue ? (" value \"" + Utf8(element.value) + "\"").c_str() : "");
}

// Wine's version, as its ntdll tells it ("8.0", "10.0"), or empty on Windows.
std::string WineVersion() {
    using GetVersion = const char*(CDECL*)();
    const auto get = reinterpret_cast<GetVersion>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return get ? get() : "";
}

// Whether this system's walk into the controls can wait for ever: Wine before 9.
bool WalkMayNeverReturn() {
    const std::string version = WineVersion();
    return !version.empty() && std::atoi(version.c_str()) < 9;
}

// The faults a program could have, each planted in a copy of what was read: each must be found.
// Returns how many went unseen.
int PlantedFaultsUnseen(const std::vector<UiaElement>& read) {
    struct Plant {
        const char* what;
        const wchar_t* name;
        void (*damage)(UiaElement&);
    };
    const Plant plants[] = {
        {"a field's name gone", L"Gregorian year", [](UiaElement& e) { e.name.clear(); }},
        {"\"=\" a control of another type", L"=", [](UiaElement& e) { e.controlType = 50025; }},
        {"a result field editable", L"Solar Hijri year", [](UiaElement& e) { e.readOnly = 0; }},
        {"a date field read-only", L"Gregorian day", [](UiaElement& e) { e.readOnly = 1; }},
        {"a result before any conversion", L"Weekday name, English",
         [](UiaElement& e) { e.hasValue = true, e.value = L"Sunday"; }},
        {"a label without its text", L"Month Name", [](UiaElement& e) { e.name.clear(); }},
    };
    int unseen = 0;
    for (const Plant& plant : plants) {
        std::vector<UiaElement> damaged = read;
        for (UiaElement& element : damaged)
            if (element.depth > 0 && element.name == plant.name)
                plant.damage(element);
        const bool seen = !TreeFaults(damaged).empty();
        std::printf("%sself-check, %s: %s\n", seen ? "" : "FAIL: ", plant.what,
                    seen ? "found" : "not found");
        unseen += seen ? 0 : 1;
    }
    return unseen;
}

// Reads the whole tree on a thread of its own, a COM apartment of its own: through the node
// functions, then through the COM client both ways.
struct Walk {
    HWND window = nullptr;
    std::vector<UiaElement> elements;
    std::vector<UiaElement> findAll;
    std::vector<UiaElement> walker;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

// The COM client in a single-threaded apartment of its own, as a screen reader's main thread.
DWORD WINAPI ReadThroughCom(void* parameter) {
    auto* walk = static_cast<Walk*>(parameter);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    walk->findAll = ReadUiaTreeThroughCom(walk->window, ComRead::FindAll);
    walk->walker = ReadUiaTreeThroughCom(walk->window, ComRead::TreeWalker);
    CoUninitialize();
    return 0;
}

DWORD WINAPI WalkTree(void* parameter) {
    auto* walk = static_cast<Walk*>(parameter);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    walk->elements = ReadUiaTree(walk->window, true, Print);
    HANDLE com = CreateThread(nullptr, 0, ReadThroughCom, walk, 0, nullptr);
    WaitForSingleObject(com, INFINITE);
    CloseHandle(com);
    SetEvent(walk->done);
    return 0;
}

// The elements by control type and name, in a set's order: what two ways of reading must agree on.
std::vector<std::pair<int, std::wstring>> Identities(const std::vector<UiaElement>& elements) {
    std::vector<std::pair<int, std::wstring>> identities;
    for (const UiaElement& element : elements)
        identities.emplace_back(element.controlType, element.name);
    std::sort(identities.begin(), identities.end());
    return identities;
}

// What the COM client read against what the node functions read: the same faults, none, and
// the same elements.
void CheckComRead(const char* how, Reading reading, const std::vector<UiaElement>& read,
                  const std::vector<UiaElement>& nodes, std::vector<std::string>& faults) {
    std::printf("through the COM client, %s: %zu elements\n", how, read.size());
    for (const std::string& fault : TreeFaults(read, reading))
        faults.push_back(std::string("through the COM client, ") + how + ": " + fault);
    if (Identities(read) != Identities(nodes))
        faults.push_back(std::string("the COM client's ") + how + " read " +
                         std::to_string(read.size()) + " elements, not the " +
                         std::to_string(nodes.size()) + " the node functions read");
}

// Keys as the keyboard types them, into the window that has the keyboard: each down, then up.
void PressKey(UINT key) {
    INPUT input[2]{};
    for (INPUT& one : input) {
        one.type = INPUT_KEYBOARD;
        one.ki.wVk = static_cast<WORD>(key);
        one.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    }
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

void TypeText(const wchar_t* text) {
    for (; *text; ++text)
        PressKey(VkKeyScanW(*text) & 0xFF);
}

// The element of that name, or none.
const UiaElement* Named(const std::vector<UiaElement>& elements, const wchar_t* name) {
    for (const UiaElement& element : elements)
        if (element.depth > 0 && element.name == name)
            return &element;
    return nullptr;
}

// The window once it has spoken a result and a new mode, against the window fresh from its start:
// the same elements, by control type and name (nothing spoken stays behind as an element of its
// own), and the fields' read-only states those of the second mode.
std::vector<std::string> FaultsAfterSpeaking(const std::vector<UiaElement>& fresh,
                                             const std::vector<UiaElement>& after) {
    std::vector<std::string> faults;
    const auto before = Identities(fresh);
    for (const auto& identity : Identities(after))
        if (std::find(before.begin(), before.end(), identity) == before.end())
            faults.push_back("after speaking, an element that was not there: " +
                             std::to_string(identity.first) + " \"" + Utf8(identity.second) + "\"");
    if (Identities(after) != before && faults.empty())
        faults.push_back("after speaking, " + std::to_string(after.size()) + " elements, not " +
                         std::to_string(fresh.size()));
    const std::pair<const wchar_t*, int> states[] = {
        {L"Gregorian year", 1},   {L"Gregorian month", 1},   {L"Gregorian day", 1},
        {L"Solar Hijri year", 0}, {L"Solar Hijri month", 0}, {L"Solar Hijri day", 0}};
    for (const auto& [name, readOnly] : states) {
        const UiaElement* field = Named(after, name);
        if (!field || field->readOnly != readOnly)
            faults.push_back("in the second mode, \"" + Utf8(name) + "\" is not " +
                             (readOnly ? "read-only" : "editable"));
    }
    return faults;
}

// A notice left in the status bar as the spoken one was: a Custom element named by its text.
UiaElement LeftBehind(const wchar_t* text) {
    UiaElement notice;
    notice.depth = 2;
    notice.controlType = 50025;
    notice.name = text;
    return notice;
}

// Converts a date and picks the second mode from the keyboard, as a user does, then reads the
// window again once the second mode has come (its Solar Hijri fields editable); the faults of
// that reading against the fresh one, and of copies of it damaged as a notice left behind or a
// field in the wrong state would.
std::vector<std::string> ReadAfterSpeaking(HWND window, const std::vector<UiaElement>& fresh) {
    // The window takes the keyboard, as after a click on it; its activation puts the focus in
    // Gregorian year.
    SetForegroundWindow(window);
    for (int tries = 0; tries < 100 && GetForegroundWindow() != window; ++tries)
        Sleep(100);
    if (GetForegroundWindow() != window)
        return {"the program's window did not take the keyboard"};
    // The date, then "=" by Enter.
    TypeText(L"2021\t3\t21\t\r");
    // From "=", the result fields are Tab stops up to the mode group: then the next mode.
    for (int tab = 0; tab < 10; ++tab)
        PressKey(VK_TAB);
    PressKey(VK_DOWN);
    std::vector<UiaElement> after;
    for (int tries = 0; tries < 60; ++tries) {
        after = ReadUiaTree(window, true);
        const UiaElement* year = Named(after, L"Solar Hijri year");
        if (year && year->readOnly == 0)
            break;
        Sleep(500);
    }
    std::printf("after a conversion and a new mode: %zu elements\n", after.size());
    std::vector<std::string> faults = FaultsAfterSpeaking(fresh, after);
    if (!faults.empty())
        return faults;
    struct Plant {
        const char* what;
        void (*damage)(std::vector<UiaElement>&);
    };
    const Plant plants[] = {
        {"the result left behind as an element",
         [](std::vector<UiaElement>& read) {
             read.push_back(LeftBehind(L"1 Farvardin 1400, Sunday"));
         }},
        {"the new mode's name left behind as an element",
         [](std::vector<UiaElement>& read) {
             read.push_back(LeftBehind(L"Solar-Hijri To Gregorian, Latin digits"));
         }},
        {"a Gregorian field still editable",
         [](std::vector<UiaElement>& read) {
             for (UiaElement& element : read)
                 if (element.name == L"Gregorian month")
                     element.readOnly = 0;
         }},
    };
    for (const Plant& plant : plants) {
        std::vector<UiaElement> damaged = after;
        plant.damage(damaged);
        const bool seen = !FaultsAfterSpeaking(fresh, damaged).empty();
        std::printf("%sself-check, %s: %s\n", seen ? "" : "FAIL: ", plant.what,
                    seen ? "found" : "not found");
        if (!seen)
            faults.emplace_back("a planted fault went unseen");
    }
    return faults;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: uia_client PROGRAM.exe\n");
        return 2;
    }
    // What is read is printed as it comes, so a walk stopped by its time limit still shows it.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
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

    std::vector<std::string> missing;
    bool wholeTree = false;
    const std::string wine = WineVersion();
    std::printf("on %s\n", wine.empty() ? "Windows" : ("Wine " + wine).c_str());
    if (!search.window) {
        missing.emplace_back("missing the program's window");
    } else {
        missing = TreeFaults(ReadUiaTree(search.window, false), Reading::WindowOnly);
        auto* walk = new Walk;
        walk->window = search.window;
        CloseHandle(CreateThread(nullptr, 0, WalkTree, walk, 0, nullptr));
        const DWORD limit = WalkMayNeverReturn() ? kWalkLimitMs : INFINITE;
        if (WaitForSingleObject(walk->done, limit) == WAIT_OBJECT_0) {
            missing = TreeFaults(walk->elements);
            wholeTree = true;
            CheckComRead("FindAll", Reading::FlatList, walk->findAll, walk->elements, missing);
            CheckComRead("a tree walker", Reading::Tree, walk->walker, walk->elements, missing);
            if (missing.empty() && PlantedFaultsUnseen(walk->elements) > 0)
                missing.emplace_back("a planted fault went unseen");
            if (missing.empty())
                missing = ReadAfterSpeaking(search.window, walk->elements);
            delete walk;
        } else {
            // The walk is left waiting; the process ends with it.
            std::printf("the walk into the window's controls did not come back within %lu s:"
                        " this system's UI Automation cannot reach them from another process;"
                        " checked: the window's own element\n",
                        kWalkLimitMs / 1000);
        }
    }
    for (const std::string& what : missing)
        std::printf("FAIL: %s\n", what.c_str());

    // The program ends as a user closes it, or is ended.
    if (search.window)
        PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(started.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    if (missing.empty())
        std::printf(wholeTree ? "every control read\n" : "the window's own element read\n");
    std::fflush(stdout);
    // A walk still waiting would hold the process: end it here.
    ExitProcess(missing.empty() ? 0 : 1);
}
