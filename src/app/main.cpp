#include "Platform.h"
#include "ProgramStart.h"
#include "Unit1.h"

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    // Qt would abort with a long story of plugins; one plain line says what is wrong.
    if (!zelvato::DisplayAvailable()) {
        std::fputs("zelvato: there is no display to show the window on\n", stderr);
        return 1;
    }

    // Qt takes the window system from its command line, which goes no further: the programs
    // the converter opens (the browser) choose their own.
    std::vector<char*> arguments(argv, argv + argc);
    static char platformOption[] = "-platform";
    static std::string platform;
    if (const char* preferred = zelvato::PreferredWindowSystem(argc, argv)) {
        platform = preferred;
        arguments.insert(arguments.begin() + 1, {platformOption, platform.data()});
    }
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);

    zelvato::PrepareFontEngine();
    QApplication application(count, arguments.data());
    zelvato::SetUpApplication();

    zelvato::TForm1 form;
    form.show();
    return QApplication::exec();
}
