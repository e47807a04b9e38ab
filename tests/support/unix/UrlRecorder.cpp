/*
 * Receives the addresses of one scheme from QDesktopServices while the recorder lives.
 */
#include "UrlRecorder.h"

#include <QDesktopServices>

namespace zelvato::test {

UrlRecorder::UrlRecorder(const QString& scheme) : scheme_(scheme) {
    // The slot is found by this name, so renaming open() breaks it.
    QDesktopServices::setUrlHandler(scheme_, this, "open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(scheme_);
}

void UrlRecorder::open(const QUrl& url) {
    urls.append(url);
}

QString UrlRecorder::handOffFault(bool /*owned*/) const {
    return {};
}

} // namespace zelvato::test
