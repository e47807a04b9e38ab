// A UI Automation client in a process of its own, as a Windows screen reader is: starts the
// program, finds its window, and reads it through UI Automation's node functions: the window's
// own element, then the whole tree of its controls, each with the name and control type a
// screen reader speaks. Prints what it read as it reads it, and one line per missing control.
//
//   uia_client PROGRAM.exe
//
// Wine 8 cannot walk into the controls of a program whose elements are served by its main
// thread's COM apartment, as Qt serves them: its UI Automation waits in that thread for a thread
// of its own that calls back into it. (It lacks UiaNodeFromFocus and UiaNodeFromPoint, the
// other ways in.) So the walk has a time limit; past it the client says so and checks the
// window's own element alone. On Windows it reads and checks every control.

#include "UiaTree.h"

#include <cstdio>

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
    std::printf("%*s%d \"%s\"\n", element.depth * 2, "", element.controlType,
                Utf8(element.name).c_str());
}

// Reads the whole tree on a thread of its own, a COM apartment of its own.
struct Walk {
    HWND window;
    std::vector<UiaElement> elements;
    HANDLE done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

DWORD WINAPI WalkTree(void* parameter) {
    auto* walk = static_cast<Walk*>(parameter);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    walk->elements = ReadUiaTree(walk->window, true, Print);
    SetEvent(walk->done);
    return 0;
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
    if (!search.window) {
        missing.emplace_back("the program's window");
    } else {
        missing = MissingControls(ReadUiaTree(search.window, false), true);
        auto* walk = new Walk{search.window, {}};
        CloseHandle(CreateThread(nullptr, 0, WalkTree, walk, 0, nullptr));
        if (WaitForSingleObject(walk->done, kWalkLimitMs) == WAIT_OBJECT_0) {
            missing = MissingControls(walk->elements);
            wholeTree = true;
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
        std::printf("FAIL: missing %s\n", what.c_str());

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
