#include "Icons.h"

#include <QApplication>
#include <QDir>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include <algorithm>
#include <utility>

// Resources compiled into a static library are registered only when something refers to them.
static void InitIconResources() {
    Q_INIT_RESOURCE(zelvato);
}

namespace zelvato {

namespace {

const QString kIconRoot = QStringLiteral(":/icons");

// An icon group whose images are named by their size ("16.png", "32.png", ...) and decoded only
// when a size is first asked for: the program starts without decoding images that no window
// shows yet.
class IconGroupEngine : public QIconEngine {
public:
    explicit IconGroupEngine(QList<std::pair<int, QString>> files) : files_(std::move(files)) {
        std::sort(files_.begin(), files_.end());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        Q_UNUSED(mode);
        Q_UNUSED(state);
        if (files_.isEmpty() || size.isEmpty())
            return {};
        // The smallest image at least as large as asked for, else the largest there is.
        const int wanted = std::max(size.width(), size.height());
        auto file = std::find_if(files_.begin(), files_.end(),
                                 [wanted](const auto& f) { return f.first >= wanted; });
        if (file == files_.end())
            file = std::prev(files_.end());
        QPixmap image = Decoded(file->second);
        if (image.size() != size)
            image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * ratio, mode, state);
        image.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect.topLeft(), image);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const auto& [side, path] : files_)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new IconGroupEngine(files_); }
    QString key() const override { return QStringLiteral("zelvato.icongroup"); }

private:
    // Each image is decoded once and kept in the pixmap cache, as QPixmap's own loading does: a
    // window icon asks for every size, more than once.
    static QPixmap Decoded(const QString& path) {
        const QString key = QStringLiteral("zelvato.icongroup:") + path;
        QPixmap image;
        if (QPixmapCache::find(key, &image))
            return image;
        // Read as PNG by Qt's own reader. Left to detect the format, even when told it, Qt would
        // first load every image format plugin there is and ask each whether it reads PNG.
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        image = QPixmap::fromImage(reader.read());
        QPixmapCache::insert(key, image);
        return image;
    }

    QList<std::pair<int, QString>> files_;
};

} // namespace

QIcon LoadIconGroup(QStringView name) {
    static const bool initialised = (InitIconResources(), true);
    Q_UNUSED(initialised);

    const QDir root(kIconRoot);
    for (const QString& group : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (group.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        const QDir images(root.filePath(group));
        QList<std::pair<int, QString>> files;
        // Filtered here rather than by a name filter, which would compile a regular expression
        // and page in the whole regular-expression library at start-up.
        for (const QString& file : images.entryList(QDir::Files)) {
            if (file.endsWith(QLatin1String(".png")))
                files.append({QStringView(file).chopped(4).toInt(), images.filePath(file)});
        }
        return QIcon(new IconGroupEngine(std::move(files)));
    }
    return {};
}

QIcon ApplicationIcon() {
    return LoadIconGroup(u"zelvato");
}

int DefaultIconSize() {
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

} // namespace zelvato
