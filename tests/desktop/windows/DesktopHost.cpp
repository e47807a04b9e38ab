#include "DesktopHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTest>
#include <QWidget>

// windows.h before the headers that build on it.
#include <windows.h>

#include <uxtheme.h>

#include <map>
#include <string>

// Wine starts a Linux program named by its Linux path, but hands back a process handle that
// cannot be waited for and pipes that the program cannot write to. So a host program runs
// under /bin/sh, which writes what it prints and then its exit status to files that this side
// reads through Wine's Z: drive (the host's root).
namespace zelvato::test {

namespace {

// A word for the shell, quoted so that it stays one word whatever it holds.
QString ShellWord(const QString& word) {
    return QLatin1Char('\'') + QString(word).replace(QLatin1String("'"), QLatin1String("'\\''")) +
           QLatin1Char('\'');
}

QString ShellCommand(const char* program, const QStringList& arguments) {
    QString command = QStringLiteral("/usr/bin/") + QString::fromLatin1(program);
    for (const QString& argument : arguments)
        command += QLatin1Char(' ') + ShellWord(argument);
    return command;
}

// Hands a shell script to /bin/sh on the host, not waiting for it.
void StartShell(const QString& script) {
    std::wstring commandLine = L"/bin/sh -c \"" + script.toStdWString() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        qFatal("could not start /bin/sh on the host");
    // For a Linux program Wine leaves hProcess empty and hThread holding a stale value from
    // elsewhere (an open file's handle, say): closing that closed one of this process's own
    // handles, once the font file FreeType reads glyphs from. Only a real process's are ours.
    if (process.hProcess) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
}

HostFile ScratchFile(const char* what) {
    // Wine hands out small process ids again and again: the start time keeps runs apart.
    static const qint64 run = QDateTime::currentMSecsSinceEpoch();
    static int counter = 0;
    const QString name = QStringLiteral("zelvato-desktop-%1-%2-%3.%4")
                             .arg(run)
                             .arg(GetCurrentProcessId())
                             .arg(++counter)
                             .arg(QString::fromLatin1(what));
    return {QStringLiteral("/tmp/") + name, QStringLiteral("Z:/tmp/") + name};
}

} // namespace

HostFile ScratchOnHost(const char* name) {
    return ScratchFile(name);
}

void StartScriptOnHost(const QString& script) {
    StartShell(script);
}

bool NativeThemeDrawsControls() {
    return IsThemeActive() && IsAppThemed();
}

QString XWindowOf(const QWidget* window) {
    // Wine's X11 driver keeps the X window of each top-level window in this property.
    const auto hwnd = reinterpret_cast<HWND>(window->winId());
    const auto xid = reinterpret_cast<quintptr>(GetPropW(hwnd, L"__wine_x11_whole_window"));
    return xid ? QString::number(xid) : QString();
}

QString RunOnHost(const char* program, const QStringList& arguments) {
    const HostFile output = ScratchFile("out");
    const HostFile status = ScratchFile("status");
    StartShell(ShellCommand(program, arguments) + QStringLiteral(" >") + output.host +
               QStringLiteral(" 2>&1; echo $? >") + status.host + QStringLiteral(".part; mv ") +
               status.host + QStringLiteral(".part ") + status.host);
    if (!QTest::qWaitFor([&] { return QFile::exists(status.here); }, kPatience))
        qFatal("%s %s did not finish", program, qPrintable(arguments.join(' ')));
    QFile outputFile(output.here);
    QFile statusFile(status.here);
    if (!outputFile.open(QIODevice::ReadOnly) || !statusFile.open(QIODevice::ReadOnly))
        qFatal("%s %s left no output", program, qPrintable(arguments.join(' ')));
    const QString printed = QString::fromUtf8(outputFile.readAll());
    if (statusFile.readAll().trimmed() != "0")
        qFatal("%s %s failed: %s", program, qPrintable(arguments.join(' ')), qPrintable(printed));
    outputFile.remove();
    statusFile.remove();
    return printed;
}

void StartOnHost(const char* program, const QStringList& arguments) {
    // Started in the background, its process id kept for StopOnHost().
    StartShell(ShellCommand(program, arguments) +
               QStringLiteral(" >/dev/null 2>&1 & echo $! >/tmp/zelvato-desktop-") +
               QString::number(GetCurrentProcessId()) + QLatin1Char('-') +
               QString::fromLatin1(program) + QStringLiteral(".pid"));
}

void StopOnHost(const char* program) {
    const QString pidFile = QStringLiteral("/tmp/zelvato-desktop-") +
                            QString::number(GetCurrentProcessId()) + QLatin1Char('-') +
                            QString::fromLatin1(program) + QStringLiteral(".pid");
    (void)RunOnHost("env", {"sh", "-c", QStringLiteral("kill $(cat %1); rm -f %1").arg(pidFile)});
}

} // namespace zelvato::test
