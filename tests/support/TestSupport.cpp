#include "TestSupport.h"

#include "Unit1.h"

#include <QTest>

namespace zelvato::test {

std::unique_ptr<TForm1> ShowActiveMainWindow() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get()))
        qFatal("the main window did not become active");
    return form;
}

} // namespace zelvato::test
