// Linked into every Qt suite (zelvato_qt_test): where a suite's own program crashes, the last
// thing it says is what it was checking, the test function and its row, with the exception's
// code and address. Qt Test's own crash handler would take the system's place for unhandled
// exceptions and name neither; the suites run with -nocrashhandler (tests/support/wine-run.sh),
// and this one takes that place.

#include <QTest>

#include <cstdio>

#include <windows.h>

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    const char* function = QTest::currentTestFunction();
    const char* row = QTest::currentDataTag();
    std::fprintf(stdout, "CRASHED (exception 0x%08lx at %p) while checking %s(%s)\n",
                 static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode),
                 exception->ExceptionRecord->ExceptionAddress,
                 function ? function : "no test function", row ? row : "");
    std::fflush(stdout);
    return EXCEPTION_EXECUTE_HANDLER; // the program ends, with the exception's code
}

const bool kInstalled = [] {
    SetUnhandledExceptionFilter(ReportCrash);
    return true;
}();

} // namespace
