// The icons' small frames (16, 32 and 48 pixels), as the program's resources and the Windows
// icon files hold them, are drawn for their size: crisp, every pixel opaque or clear, where a
// frame scaled down from the large drawing has half-clear edges and smeared lines. The Windows
// icon's frames are the same drawings as the resources', and it holds every size Windows asks
// for.

#include "Icons.h"

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTest>

#include <algorithm>

using namespace zelvato;

namespace {

// How many pixels are neither opaque nor clear.
int HalfClear(const QImage& frame) {
    const QImage image = frame.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            count += alpha != 0 && alpha != 255;
        }
    return count;
}

// The frames of an icon file, by size.
QList<QImage> Frames(const QString& file) {
    QImageReader reader(file);
    QList<QImage> frames;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        frames << reader.read().convertToFormat(QImage::Format_ARGB32);
    }
    return frames;
}

} // namespace

class IconFramesTest : public QObject {
    Q_OBJECT

private slots:
    void smallFramesAreDrawnForTheirSize_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("size");
        for (const char* group : {"zelvato", "quorinex"})
            for (const int size : {16, 32, 48})
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2 px").arg(group).arg(size)))
                    << QString::fromLatin1(group) << size;
    }

    void smallFramesAreDrawnForTheirSize() {
        QFETCH(QString, group);
        QFETCH(int, size);
        // As the program draws it (the resources' frame of that size).
        const QImage drawn = LoadIconGroup(group).pixmap(QSize(size, size), 1.0).toImage();
        QCOMPARE(drawn.size(), QSize(size, size));
        const int half = HalfClear(drawn);
        QVERIFY2(half == 0, qPrintable(QStringLiteral("%1 pixels half clear").arg(half)));
        // It shows: most of it is drawn.
        const QImage opaque = drawn.convertToFormat(QImage::Format_ARGB32);
        int shown = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                shown += qAlpha(opaque.pixel(x, y)) == 255;
        QVERIFY(shown > size * size / 2);

        // The Windows icon's frame of that size is the same drawing.
        const QList<QImage> frames = Frames(QStringLiteral(ZELVATO_ICON_DIR "/%1.ico").arg(group));
        const auto frame = std::find_if(frames.begin(), frames.end(),
                                        [&](const QImage& f) { return f.width() == size; });
        QVERIFY2(frame != frames.end(), "the Windows icon has no frame of that size");
        QCOMPARE(*frame, drawn.convertToFormat(QImage::Format_ARGB32));
    }

    // What Windows asks of an application's icon: 16, 32, 48 and 256 pixels; the maker's icon
    // is drawn at the system's icon size at most.
    void theWindowsIconsHoldEverySizeAsked_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("the application") << "zelvato" << QList<int>{16, 32, 48, 256};
        QTest::newRow("the maker") << "quorinex" << QList<int>{16, 32, 48};
    }

    void theWindowsIconsHoldEverySizeAsked() {
        QFETCH(QString, group);
        QFETCH(QList<int>, sizes);
        QList<int> held;
        for (const QImage& frame : Frames(QStringLiteral(ZELVATO_ICON_DIR "/%1.ico").arg(group)))
            held << frame.width();
        std::sort(held.begin(), held.end());
        QCOMPARE(held, sizes);
    }
};

QTEST_MAIN(IconFramesTest)
#include "IconFramesTest.moc"
