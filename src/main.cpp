#include "ProgramStart.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    zelvato::SetUpApplication();

    zelvato::TForm1 form;
    form.show();
    return QApplication::exec();
}
