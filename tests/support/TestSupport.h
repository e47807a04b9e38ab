#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <string_view>

namespace zelvato {

class TForm1;

namespace test {

// Stands in for the desktop's URL opener (QDesktopServices::setUrlHandler) for one scheme while
// it lives, and keeps every address handed over.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    explicit UrlRecorder(const QString& scheme = QStringLiteral("https"));
    ~UrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url);

private:
    QString scheme_;
};

// A UTF-16 literal as a QString.
[[nodiscard]] QString Q(std::u16string_view text);

// The converter window, shown and active, as a person finds it after starting the program.
[[nodiscard]] std::unique_ptr<TForm1> ShowActiveMainWindow();

} // namespace test
} // namespace zelvato
