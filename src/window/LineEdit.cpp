#include "LineEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <optional>

namespace zelvato {

namespace {

// Keys a Windows edit handles itself and never hands on as characters.
bool IsEditingKey(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return true;
    default:
        return key >= Qt::Key_F1 && key <= Qt::Key_F35;
    }
}

// The control character a key yields with Ctrl held, as Windows produces it, if any.
std::optional<QChar> ControlCharacter(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(static_cast<char16_t>(key - Qt::Key_A + 1));
    switch (key) {
    case Qt::Key_At:
        return QChar(0x00);
    case Qt::Key_BracketLeft:
        return QChar(0x1B);
    case Qt::Key_Backslash:
        return QChar(0x1C);
    case Qt::Key_BracketRight:
        return QChar(0x1D);
    case Qt::Key_AsciiCircum:
        return QChar(0x1E);
    case Qt::Key_Underscore:
        return QChar(0x1F);
    case Qt::Key_Backspace:
        return QChar(0x7F);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(0x0A);
    default:
        return std::nullopt;
    }
}

// The characters the key press types, in the form a character filter sees them. Empty when the
// key types nothing.
QString TypedCharacters(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (ctrl && !alt) {
        if (const auto c = ControlCharacter(event->key()))
            return QString(*c);
        return {};
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(0x08));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(0x0D));
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    default:
        return event->text();
    }
}

} // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {}

void LineEdit::setKeyPressHandler(KeyPressHandler handler) {
    keyPress_ = std::move(handler);
    // The application hands drag and drop events only to widgets that accept drops.
    setAcceptDrops(!keyPress_);
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    // QLineEdit selects everything when Tab brings the focus; a Windows edit without auto-select
    // leaves the text as it was.
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason: {
        QFocusEvent plain(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
        return;
    }
    default:
        QLineEdit::focusInEvent(event);
    }
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (!keyPress_ || IsEditingKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool alt = event->modifiers().testFlag(Qt::AltModifier) &&
                     !event->modifiers().testFlag(Qt::ControlModifier);
    if (alt) {
        // Alt+key is a menu key on Windows, never a typed character.
        event->ignore();
        return;
    }

    const QString typed = TypedCharacters(event);
    if (typed.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    QString passed;
    for (QChar key : typed) {
        keyPress_(key);
        if (!key.isNull())
            passed += key;
    }
    if (passed.isEmpty()) {
        event->accept(); // discarded
    } else if (passed == typed) {
        QLineEdit::keyPressEvent(event);
    } else {
        // The handler replaced a character: type the replacement instead, so that undo,
        // overwrite mode and read-only behave as for any typed text.
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), passed,
                           event->isAutoRepeat());
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = createStandardContextMenu();
    if (!menu)
        return;
    if (keyPress_) {
        // Each item's text carries its shortcut after a tab.
        for (QAction* action : menu->actions()) {
            action->setText(action->text().section(QLatin1Char('\t'), 0, 0));
            action->setShortcutVisibleInContextMenu(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!isReadOnly() || !hasFocus() || hasSelectedText())
        return;
    // QLineEdit draws no caret in a read-only field; this one is drawn where it would be.
    // cursorRect() spans the caret with five pixels of slack on its left and four beyond its
    // width on its right, and is one pixel taller than the line.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const QRect area = cursorRect();
    QPainter painter(this);
    painter.fillRect(QRect(area.left() + 5, area.top(), width, area.height() - 1),
                     palette().color(QPalette::Text));
}

} // namespace zelvato
