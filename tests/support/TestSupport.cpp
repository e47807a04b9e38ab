#include "TestSupport.h"

#include "Unit1.h"

#include <QTest>

namespace zelvato::test {

bool Activate(QWidget* window) {
    for (int tries = 0; tries < 4; ++tries) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window, 2500))
            return true;
    }
    return false;
}

std::unique_ptr<TForm1> ShowActiveMainWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!Activate(form.get()))
        qFatal("the main window did not become active");
    return form;
}

} // namespace zelvato::test
