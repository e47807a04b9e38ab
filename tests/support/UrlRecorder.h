#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

namespace zelvato::test {

// Stands in for the system's opener of web addresses while it lives, and keeps every address
// handed over. On Linux that is the desktop's URL handler for one scheme; on Windows it is the
// ShellExecuteW call, where the verb and show command are kept too.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QString& scheme = QStringLiteral("https"));
    ~UrlRecorder() override;

    QList<QUrl> urls;
    QStringList verbs;       // Windows: ShellExecuteW's verb for each address
    QList<int> showCommands; // Windows: ShellExecuteW's show command for each address
    QList<bool> withOwner;   // Windows: whether an owner window was given

    // What was wrong with how each address reached the system, or nothing. Windows: each went
    // through ShellExecuteW with the verb "open" and a normal window (SW_SHOWNORMAL), with an
    // owner window or without one as asked. Elsewhere the desktop's handler is told the address
    // alone, which `urls` holds.
    [[nodiscard]] QString handOffFault(bool owned) const;

public slots:
    void open(const QUrl& url);

private:
    QString scheme_;
};

} // namespace zelvato::test
