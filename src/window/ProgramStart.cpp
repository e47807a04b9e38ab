#include "ProgramStart.h"

#include "Icons.h"

#include <QApplication>

namespace zelvato {

void SetUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Zelvato"));
    QApplication::setWindowIcon(ApplicationIcon());
}

} // namespace zelvato
