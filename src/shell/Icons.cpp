/*
 * Builds icons from the PNG files compiled in under :/icons, where each directory is one icon
 * group. The first lookup registers the resources; the images of the matching directory then go
 * into a single QIcon.
 */
#include "Icons.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

// Resources compiled into a static library are registered only when something refers to them.
static void InitIconResources() {
    // The macro declares a function, so it must stand outside any namespace.
    Q_INIT_RESOURCE(zelvato);
}

namespace zelvato {

namespace {

const QString kIconRoot = QStringLiteral(":/icons");

} // namespace

QIcon LoadIconGroup(QStringView name) {
    static const bool initialised = (InitIconResources(), true);
    Q_UNUSED(initialised);

    const QDir root(kIconRoot);
    for (const QString& group : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Listed and compared, because resource paths are case-sensitive and group names here are
        // not.
        if (group.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QIcon icon;
        const QDir images(root.filePath(group));
        for (const QString& file : images.entryList({QStringLiteral("*.png")}, QDir::Files))
            icon.addFile(images.filePath(file));
        return icon;
    }
    // An unknown name gives a null icon.
    return {};
}

QIcon ApplicationIcon() {
    return LoadIconGroup(u"zelvato");
}

int DefaultIconSize() {
    return QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
}

} // namespace zelvato
