// One start of a program for the start-up benchmark: prints "painted" once its window has drawn
// its first frame, then quits. Built three times: as Zelvato's own start (the same steps as
// main.cpp); with ZELVATO_PROBE_BARE, as a bare Qt program showing one empty QWidget; and with
// ZELVATO_PROBE_LABEL, as a Qt program showing one QLabel with Persian text, which pays for the
// font database and text shaping as any program that shows text does.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#if defined(ZELVATO_PROBE_LABEL)
#include <QLabel>
#elif !defined(ZELVATO_PROBE_BARE)
#include "ProgramStart.h"
#include "Unit1.h"
#endif

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once this paint pass has been flushed to the window.
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
#if defined(ZELVATO_PROBE_BARE)
    QWidget window;
#elif defined(ZELVATO_PROBE_LABEL)
    // "Gregorian to Solar Hijri" in Persian
    QLabel window(QString::fromUtf8("\u0645\u06CC\u0644\u0627\u062F\u06CC \u0628\u0647 "
                                    "\u0647\u062C\u0631\u06CC \u062E\u0648\u0631\u0634\u06CC\u062F\u06CC"));
#else
    zelvato::SetUpApplication();
    zelvato::TForm1 window;
#endif
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
