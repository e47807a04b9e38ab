// One start of a program for the start-up benchmark: prints "painted" once its window has drawn
// its first frame, then quits. Built twice: as Zelvato's own start (the same steps as main.cpp)
// and, with ZELVATO_PROBE_BARE, as a bare Qt program showing one empty QWidget.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#ifndef ZELVATO_PROBE_BARE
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
#ifdef ZELVATO_PROBE_BARE
    QWidget window;
#else
    zelvato::SetUpApplication();
    zelvato::TForm1 window;
#endif
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
