// A leak of our own, planted where the suites' leaks would be: allocated from a handler that
// Qt's event loop calls, in a GUI application on a real display with GTK's platform theme. The
// sanitizer run must report it through the suites' suppression file, which may name only other
// projects' libraries; a suppression wide enough to hide it would hide Zelvato's leaks too.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

// Kept from the optimiser; the pointer is then lost for good.
int* volatile planted = nullptr;

[[gnu::noinline]] void plantLeakFromEventLoop() {
    planted = new int[16];
    planted = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &app, [&app] {
        plantLeakFromEventLoop();
        app.quit();
    });
    return app.exec();
}
