#include "WindowsKeys.h"

#include <QKeyEvent>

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
QString TypedCharacters(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (ctrl && !alt) {
        if (const auto c = ControlCharacter(event.key()))
            return QString(*c);
        return {};
    }
    switch (event.key()) {
    case Qt::Key_Backspace:
        return QString(QChar(0x08));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(0x0D));
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    default:
        return event.text();
    }
}

} // namespace

KeyMeaning MeaningOf(const QKeyEvent& key) {
    if (IsEditingKey(key.key()))
        return {KeyMeaning::Kind::Editing, {}};
    if (key.modifiers().testFlag(Qt::AltModifier) && !key.modifiers().testFlag(Qt::ControlModifier))
        return {KeyMeaning::Kind::MenuKey, {}};
    QString typed = TypedCharacters(key);
    if (typed.isEmpty())
        return {KeyMeaning::Kind::Editing, {}};
    return {KeyMeaning::Kind::Characters, std::move(typed)};
}

} // namespace zelvato
