// A UI Automation client in a process of its own, as a Windows screen reader is: starts the
// program, finds its window, and reads it through UI Automation's node functions: the window's
// own element, then the whole tree of its controls, each with the control type and name a
// screen reader speaks and, for the fields, whether they are read-only, and their text. Prints
// what it read as it reads it, and one line per fault (UiaTree.h, TreeFaults); then damages a
// copy of what it read as a fault in the program would (a name gone, a control of another type,
// a result field editable), and checks that each is found: a check that finds none is no check.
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
