// Linked into every Qt suite (zelvato_qt_test): where a suite's own program crashes, the last
// thing it says is what it was checking, the test function and its row. Qt Test's own handler
// names the function alone; it runs first, prints its stack trace, then hands the signal on to
// the handler it found, this one, installed before the suite starts.

#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

void ReportCrash(int signal) {
    const char* function = QTest::currentTestFunction();
    const char* row = QTest::currentDataTag();
    std::fprintf(stderr, "CRASHED (signal %d) while checking %s(%s)\n", signal,
                 function ? function : "no test function", row ? row : "");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

const bool kInstalled = [] {
    for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        std::signal(signal, ReportCrash);
    return true;
}();

} // namespace
