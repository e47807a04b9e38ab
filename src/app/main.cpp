#include "Platform.h"
#include "ProgramStart.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    // Qt would abort with a long story of plugins; one plain line says what is wrong.
    if (!zelvato::DisplayAvailable()) {
        std::fputs("zelvato: there is no display to show the window on\n", stderr);
        return 1;
    }

    zelvato::PrepareFontEngine();
    QApplication application(argc, argv);
    zelvato::SetUpApplication();

    zelvato::TForm1 form;
    form.show();
    return QApplication::exec();
}
