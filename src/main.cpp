#include "Icons.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The main window is a top-level window of its own, so it owns the taskbar button.
    QApplication::setApplicationName(QStringLiteral("Zelvato"));
    QApplication::setWindowIcon(zelvato::ApplicationIcon());

    zelvato::TForm1 form;
    form.show();
    return QApplication::exec();
}
