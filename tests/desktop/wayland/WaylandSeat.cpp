/*
 * Drives a Wayland desktop from a test by sending one-line text commands over a local socket, and
 * judges the result from two sources: screenshots and the Wayland library's debug output. Finding
 * a window is a picture search: the window's own grab is looked for in a screenshot, and the place
 * found is remembered for turning widget points into screen points. The debug output is caught by
 * putting a pipe in place of standard error; a detached thread sorts its lines into a
 * mutex-guarded list, which the focus and title queries read back. Those queries have answers only
 * if the log was started before the connection and the library's debug output is on.
 */
#include "WaylandSeat.h"

#include "DesktopHost.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QMutex>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client-core.h>

#include <cstdint>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace zelvato::test {

WaylandSeat::WaylandSeat() : socket_(new QLocalSocket) {
    const QString path = qEnvironmentVariable("ZELVATO_WAYLAND_SEAT");
    if (path.isEmpty())
        qFatal("ZELVATO_WAYLAND_SEAT names no seat");
    socket_->connectToServer(path);
    if (!socket_->waitForConnected(kPatience))
        qFatal("cannot reach the seat at %s: %s", qPrintable(path),
               qPrintable(socket_->errorString()));
}

WaylandSeat::~WaylandSeat() {
    delete socket_;
}

// Sends one command and blocks until its answer line is in, so commands take effect strictly one
// after another. Anything but "ok" ends the test program.
void WaylandSeat::command(const QString& line) {
    socket_->write((line + u'\n').toUtf8());
    QByteArray answer;
    // A picture of the screen takes its time on a busy machine.
    while (!answer.endsWith('\n')) {
        // Bytes already buffered are taken first, because waitForReadyRead waits for new data
        // only. The time limit applies to each wait, not to the whole answer.
        if (!socket_->bytesAvailable() && !socket_->waitForReadyRead(3 * kPatience))
            qFatal("the seat did not answer \"%s\"", qPrintable(line));
        answer += socket_->readAll();
    }
    if (answer.trimmed() != "ok")
        qFatal("the seat refused \"%s\": %s", qPrintable(line), answer.trimmed().constData());
}

void WaylandSeat::moveTo(QPoint screen) {
    command(QStringLiteral("move %1 %2").arg(screen.x()).arg(screen.y()));
}

void WaylandSeat::press() {
    command(QStringLiteral("press"));
    // Set only once the seat has accepted the press, so releaseAll knows whether there is a button
    // to let go.
    pressed_ = true;
}

void WaylandSeat::release() {
    command(QStringLiteral("release"));
    pressed_ = false;
}

void WaylandSeat::click(QPoint screen) {
    moveTo(screen);
    press();
    release();
}

void WaylandSeat::key(const QString& names) {
    command(QStringLiteral("key ") + names);
}

void WaylandSeat::hold(const QString& names) {
    command(QStringLiteral("down ") + names);
}

void WaylandSeat::letGo(const QString& names) {
    command(QStringLiteral("up ") + names);
}

QImage WaylandSeat::screen() {
    static int shots = 0;
    // The process id and the counter give each shot its own name, so neither a parallel run nor an
    // earlier shot can be mistaken for it.
    const QString file = QStringLiteral("%1/zelvato-wayland-screen-%2-%3.png")
                             .arg(QDir::tempPath())
                             .arg(QCoreApplication::applicationPid())
                             .arg(++shots);
    command(QStringLiteral("shot ") + file);
    QImage image(file);
    // The image is in memory by now; removing the file before the check leaves nothing behind even
    // when the picture cannot be read.
    QFile::remove(file);
    if (image.isNull())
        qFatal("the seat's picture %s cannot be read", qPrintable(file));
    return image.convertToFormat(QImage::Format_RGB32);
}

QPoint WaylandSeat::whereIs(QWidget* window) {
    std::optional<QPoint> last;
    bool settled = false;
    const bool found = QTest::qWaitFor(
        [&] {
            // Grabbed anew at each look, since the window may have repainted itself in between.
            const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const std::optional<QPoint> now = FindPicture(screen(), picture);
            settled = now && last && *now == *last;
            // A look that finds nothing empties this too, so the two equal finds must follow
            // directly on each other. On success it therefore holds a value.
            last = now;
            return settled;
        },
        3 * kPatience);
    if (!found)
        qFatal("%s is not on the screen", qPrintable(window->objectName()));
    lastWindow_ = window;
    lastOrigin_ = *last;
    return *last;
}

// Uses the remembered origin without looking again: after the window has moved, whereIs must be
// called first. With the origin at (100, 50), a point that maps to (8, 192) in the window gives
// (108, 242).
QPoint WaylandSeat::at(const QWidget* widget, QPoint local) {
    if (widget->window() != lastWindow_)
        qFatal("%s: its window was not looked for", qPrintable(widget->objectName()));
    return lastOrigin_ + widget->mapTo(lastWindow_, local);
}

// Tries each position row by row from the top left and returns the first that fits. Both images
// must have 32 bits per pixel, as the scan lines are read as QRgb; the callers' conversion to
// RGB32 sees to that.
std::optional<QPoint> FindPicture(const QImage& whole, const QImage& part) {
    const int width = part.width();
    const int height = part.height();
    if (width == 0 || height == 0 || width > whole.width() || height > whole.height())
        return std::nullopt;
    // The top byte carries no colour in RGB32, so it is left out of the comparison.
    const auto same = [](QRgb a, QRgb b) { return (a & 0xffffff) == (b & 0xffffff); };
    // Probes spread over the part sort out almost every wrong place at once.
    QList<QPoint> probes;
    // An 8 by 8 grid at the middles of equal cells: for a width of 160, the columns are 10, 30 and
    // so on to 150.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            probes.append(QPoint(width * (2 * i + 1) / 16, height * (2 * j + 1) / 16));
    // Two percent of the pixels may differ: 400 for a part of 200 by 100.
    const qsizetype allowed = static_cast<qsizetype>(width) * height / 50;
    for (int y = 0; y + height <= whole.height(); ++y) {
        for (int x = 0; x + width <= whole.width(); ++x) {
            // Up to four of the 64 probes may miss, so that a small difference such as a cursor
            // does not rule out the right place.
            int missed = 0;
            for (const QPoint& p : probes)
                if (!same(whole.pixel(x + p.x(), y + p.y()), part.pixel(p)) && ++missed > 4)
                    break;
            if (missed > 4)
                continue;
            qsizetype different = 0;
            for (int py = 0; py < height && different <= allowed; ++py) {
                const auto* a = reinterpret_cast<const QRgb*>(whole.constScanLine(y + py)) + x;
                const auto* b = reinterpret_cast<const QRgb*>(part.constScanLine(py));
                for (int px = 0; px < width; ++px)
                    different += same(a[px], b[px]) ? 0 : 1;
            }
            if (different <= allowed)
                return QPoint(x, y);
        }
    }
    return std::nullopt;
}

namespace {

// The protocol log, read by a thread that runs to the program's very end, past the destruction
// of statics: so nothing it touches is ever destroyed.
struct Protocol {
    QMutex mutex;
    QStringList lines;
};
Protocol& TheProtocol() {
    static auto* protocol = new Protocol; // never deleted, see above
    return *protocol;
}

// A line of the Wayland library's debug output: "[1234.567]  -> wl_surface@3.commit()".
bool IsProtocolLine(const QByteArray& line) {
    const qsizetype size = line.size();
    qsizetype i = 0;
    const auto digits = [&] {
        const qsizetype from = i;
        while (i < size && line[i] >= '0' && line[i] <= '9')
            ++i;
        return i > from;
    };
    if (!line.startsWith('['))
        return false;
    // The library pads short times with spaces after the bracket.
    for (++i; i < size && line[i] == ' ';)
        ++i;
    if (!digits() || i >= size || line[i++] != '.' || !digits())
        return false;
    return line.mid(i, 2) == "] ";
}

} // namespace

void StartProtocolLog() {
    int ends[2];
    if (pipe(ends) != 0)
        qFatal("no pipe for the protocol log");
    // Keeps the real standard error reachable, for the lines that are passed on.
    const int original = dup(STDERR_FILENO);
    // Text still buffered goes out to the old target before the descriptor changes.
    std::fflush(stderr);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    std::thread([reader = ends[0], original] {
        // Holds the unfinished end of a read: a line may be split over two reads, and is judged
        // only when its newline has come.
        QByteArray pending;
        char buffer[4096];
        ssize_t got;
        while ((got = read(reader, buffer, sizeof buffer)) > 0) {
            pending.append(buffer, got);
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0) {
                const QByteArray line = pending.left(end + 1);
                pending.remove(0, end + 1);
                if (IsProtocolLine(line)) {
                    Protocol& protocol = TheProtocol();
                    const QMutexLocker lock(&protocol.mutex);
                    protocol.lines.append(QString::fromUtf8(line).trimmed());
                } else if (write(original, line.constData(), static_cast<size_t>(line.size())) <
                           0) {
                    break;
                }
            }
        }
    }).detach();
}

QStringList ProtocolLog() {
    Protocol& protocol = TheProtocol();
    const QMutexLocker lock(&protocol.mutex);
    // A copy made under the lock, so callers can go through it while the thread appends.
    return protocol.lines;
}

namespace {

// The id of the window's Wayland object of that kind ("surface", "xdg_toplevel") as the protocol
// log names it, or 0 where the window has none yet.
std::uint32_t WindowObjectId(const QByteArray& kind, QWindow* window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    void* object = native ? native->nativeResourceForWindow(kind, window) : nullptr;
    return object ? wl_proxy_get_id(static_cast<wl_proxy*>(object)) : 0;
}

} // namespace

bool HasCompositorKeyboard(QWindow* window) {
    const std::uint32_t surface = WindowObjectId(QByteArrayLiteral("surface"), window);
    if (surface == 0)
        return false;
    // "wl_keyboard@3.enter(29, wl_surface@31, array[0])", "wl_keyboard#24.leave(56, nil)"
    static const QRegularExpression focus(
        QStringLiteral(R"(wl_keyboard[@#]\d+\.(enter|leave)\(\d+, (?:wl_surface[@#](\d+)|nil))"));
    const QStringList lines = ProtocolLog();
    // Read from the newest line back, so the first match decides. An enter with wl_surface@31 is
    // true for surface 31 only; a later leave makes it false. With nil the number reads as 0,
    // which no surface has here.
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QRegularExpressionMatch match = focus.match(*line);
        if (match.hasMatch())
            return match.captured(1) == QLatin1String("enter") &&
                   match.captured(2).toUInt() == surface;
    }
    return false;
}

void AwaitCompositor() {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration(
                                 QByteArrayLiteral("wl_display")))
                           : nullptr;
    if (!display)
        qFatal("no Wayland connection to wait on");
    // On a queue of its own, the wait dispatches none of the events meant for Qt's queues, so no
    // Qt handler runs in the middle of it.
    wl_event_queue* queue = wl_display_create_queue(display);
    const bool answered = wl_display_roundtrip_queue(display, queue) >= 0;
    wl_event_queue_destroy(queue);
    if (!answered)
        qFatal("the compositor did not answer a round trip");
}

QStringList TitlesSent(QWindow* window) {
    const std::uint32_t id = WindowObjectId(QByteArrayLiteral("xdg_toplevel"), window);
    if (id == 0)
        return {};
    // Object ids are used again once freed: only what follows this toplevel's making counts.
    // The Wayland library names an object "xdg_toplevel@35" up to 1.22 and "xdg_toplevel#35"
    // from 1.23 on (Debian 13), where a line also names its event queue.
    QStringList titles;
    for (const QString& line : ProtocolLog()) {
        for (const QChar separator : {u'@', u'#'}) {
            // The character that follows the id in both searches, a bracket or a dot, keeps id 3
            // from matching 35.
            const QString object = QStringLiteral("xdg_toplevel%1%2").arg(separator).arg(id);
            if (line.contains(QStringLiteral("new id ") + object + u')'))
                titles.clear();
            const QString request =
                QStringLiteral("-> ") + object + QStringLiteral(".set_title(\"");
            // From set_title("About") this keeps About, cutting the closing quote and bracket; the
            // log's lines are stored trimmed, so they end there. An empty title is appended as an
            // empty string, and so still counts as sent.
            const qsizetype at = line.indexOf(request);
            if (at >= 0 && line.endsWith(QStringLiteral("\")")))
                titles.append(line.mid(at + request.size()).chopped(2));
        }
    }
    return titles;
}

} // namespace zelvato::test
