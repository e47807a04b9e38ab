#pragma once

#include <QChar>
#include <QLineEdit>

#include <functional>

namespace zelvato {

// A single-line edit that behaves as a Windows edit field does:
// - focus arriving by Tab leaves the text unselected;
// - every character typed passes through an optional handler first, which may replace it or
//   discard it by setting it to QChar(0). Keys that produce no character (Tab, arrows, Home,
//   End, Delete, Shift+Insert, ...) keep their usual job and never reach the handler; control
//   characters (Enter, Escape, Ctrl+letter, Ctrl+Backspace) do;
// - with a handler, text dropped with the mouse is refused: it would pass no handler, and a
//   Windows edit field takes no drops either. Pasting stays as it is;
// - with a handler, the context menu names no shortcut keys: the handler sees Ctrl+letters as
//   control characters, so the keys the menu would name do nothing here;
// - read-only, it still shows its caret while it has the focus, as a Windows edit field does:
//   without it nothing on screen would tell that the focus is there;
// - a screen reader gets its whole value as one run of text in the language it is written in,
//   and may edit it only where the keyboard may.
class LineEdit : public QLineEdit {
    Q_OBJECT

public:
    using KeyPressHandler = std::function<void(QChar& key)>;

    explicit LineEdit(QWidget* parent = nullptr);

    void setKeyPressHandler(KeyPressHandler handler);

    // Where the character at the offset stands in the field, or a null rectangle when there is
    // no such character; and which character stands at a point in the field, or -1.
    [[nodiscard]] QRect characterRect(int offset) const;
    [[nodiscard]] int characterAt(QPoint point) const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class TextLine;

    // Paints the field if its text changed since it last did.
    void placeText() const;

    KeyPressHandler keyPress_;
    QString placedText_; // the text at the last paint
};

} // namespace zelvato
