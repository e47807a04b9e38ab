/*
 * Puts RecordShellExecute in place of the ShellExecuteW call while a recorder lives, and restores
 * the replaced function afterwards. The hook is a plain function and reaches the recorder through
 * `current`, so only one recorder may live at a time.
 */
#include "UrlRecorder.h"

#include "ShellExecuteHook.h"

namespace zelvato::test {

namespace {

UrlRecorder* current = nullptr;
ShellExecuteFunction replaced = nullptr;

QString FromWide(const wchar_t* text) {
    return text ? QString::fromWCharArray(text) : QString();
}

void RecordShellExecute(std::uintptr_t ownerWindow, const wchar_t* verb, const wchar_t* file,
                        const wchar_t* parameters, const wchar_t* directory, int showCommand) {
    // Only the address is handed over: no parameters, no working directory.
    if (parameters || directory)
        qFatal("ShellExecuteW was given parameters or a directory");
    current->verbs.append(FromWide(verb));
    current->showCommands.append(showCommand);
    current->withOwner.append(ownerWindow != 0);
    current->open(QUrl(FromWide(file), QUrl::StrictMode));
}

} // namespace

UrlRecorder::UrlRecorder(const QString& scheme) : scheme_(scheme) {
    // Set before the hook goes in, since the hook uses it unchecked; the destructor undoes the two
    // in reverse.
    current = this;
    replaced = SetShellExecute(RecordShellExecute);
}

UrlRecorder::~UrlRecorder() {
    SetShellExecute(replaced);
    current = nullptr;
}

void UrlRecorder::open(const QUrl& url) {
    urls.append(url);
}

// Describes the first request that differs. The hook appends to the three lists together, so one
// index means one request; with no requests the result is empty too.
QString UrlRecorder::handOffFault(bool owned) const {
    constexpr int kShowNormal = 1; // SW_SHOWNORMAL
    for (qsizetype i = 0; i < verbs.size(); ++i) {
        if (verbs.at(i) != QLatin1String("open") || showCommands.at(i) != kShowNormal ||
            withOwner.at(i) != owned)
            return QStringLiteral("request %1: verb %2, show command %3, %4 owner window")
                .arg(i)
                .arg(verbs.at(i))
                .arg(showCommands.at(i))
                .arg(withOwner.at(i) ? QStringLiteral("an") : QStringLiteral("no"));
    }
    return {};
}

} // namespace zelvato::test
