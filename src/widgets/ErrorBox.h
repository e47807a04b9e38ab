#pragma once

#include <QMessageBox>
#include <QString>

namespace zelvato {

// A modal error message titled "Error", with the critical icon and an OK button, as a Windows
// message box shows one: every line starts at the left, whatever its direction, and every letter
// stays inside the box. The dialog sizes its message by the advances of its letters, but
// letters reach past their advance (Persian ones far), hinting may round a line wider, and a
// right-to-left line set flush against the right takes no notice of the label's margin; here
// the lines stand a little further apart, with a space's width of air on every side and room for
// the ink's reach inside that.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& message, QWidget* owner);
};

} // namespace zelvato
