#pragma once

#include <QMessageBox>
#include <QString>

class QKeyEvent;

namespace zelvato {

// A modal error message titled "Error", with the critical icon and an OK button, as a Windows
// message box shows one: every line starts at the left, whatever its direction, and every letter
// stays inside the box. The dialog sizes its message by the advances of its letters, but
// letters reach past their advance (Persian ones far), hinting may round a line wider, and a
// right-to-left line set flush against the right takes no notice of the label's margin; here
// the lines stand a little further apart, with a space's width of air on every side and room for
// the ink's reach inside that. The box is told all of this as rich text, so that it keeps it
// however it lays its label out.
class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& message, QWidget* owner);

    // The message as given, without its markup.
    [[nodiscard]] const QString& message() const { return message_; }

protected:
    // Ctrl+C copies the box as Windows does, title, message and button, in plain text.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString message_;
};

} // namespace zelvato
