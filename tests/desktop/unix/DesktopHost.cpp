/*
 * Runs programs through QProcess on the machine the tests themselves run on. RunOnHost() waits for
 * its program and returns what it printed, while StartOnHost() leaves one running in a map shared
 * with StopOnHost(), which finds it by the same name.
 */
#include "DesktopHost.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QWidget>

#include <memory>
#include <string>
#include <unordered_map>

namespace zelvato::test {

namespace {

std::unordered_map<std::string, std::unique_ptr<QProcess>>& Running() {
    static std::unordered_map<std::string, std::unique_ptr<QProcess>> running;
    return running;
}

} // namespace

// Makes up a path but creates no file: if the third call asks for "out", the path ends in
// "-3.out". Both paths are the same, as test and host share one file system.
HostFile ScratchOnHost(const char* name) {
    static const qint64 run = QDateTime::currentMSecsSinceEpoch();
    static int counter = 0;
    const QString path = QStringLiteral("/tmp/zelvato-desktop-%1-%2-%3.%4")
                             .arg(run)
                             .arg(QCoreApplication::applicationPid())
                             .arg(++counter)
                             .arg(QString::fromLatin1(name));
    return {path, path};
}

void StartScriptOnHost(const QString& script) {
    if (!QProcess::startDetached(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}))
        qFatal("could not start /bin/sh");
}

bool NativeThemeDrawsControls() {
    return false;
}

QString XWindowOf(const QWidget* window) {
    return QString::number(window->winId());
}

QString RunOnHost(const char* program, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLatin1(program), arguments);
    // The wait also fails when the program could not be started, so that ends the test here too.
    if (!process.waitForFinished(kPatience) || process.exitStatus() != QProcess::NormalExit)
        qFatal("%s %s did not finish: %s", program, qPrintable(arguments.join(' ')),
               qPrintable(process.errorString()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

void StartOnHost(const char* program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->start(QString::fromLatin1(program), arguments);
    if (!process->waitForStarted(kPatience))
        qFatal("%s did not start", program);
    // Starting the same name again destroys the earlier QProcess, which kills its program.
    Running()[program] = std::move(process);
}

// Does nothing for a name that is not in the map.
void StopOnHost(const char* program) {
    if (auto found = Running().find(program); found != Running().end()) {
        found->second->kill();
        found->second->waitForFinished(kPatience);
        Running().erase(found);
    }
}

} // namespace zelvato::test
