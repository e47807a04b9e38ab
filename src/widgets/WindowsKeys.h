#pragma once

#include <QString>

class QKeyEvent;

namespace zelvato {

// What a key press is to a Windows edit field, which hands its character filter only the
// characters a key types, control characters included, as Windows produces them.
struct KeyMeaning {
    enum class Kind {
        Editing,    // the field's own: Tab, arrows, Home, End, Delete, Insert, function keys,
                    // and any key that types nothing
        MenuKey,    // Alt+key: a menu's, never a typed character
        Characters, // types `characters`: Backspace 08, Enter 0D, Escape 1B, Ctrl+letter 01-1A,
                    // Ctrl+Backspace 7F, Ctrl+Enter 0A, or the key's own text
    };
    Kind kind;
    QString characters;
};

[[nodiscard]] KeyMeaning MeaningOf(const QKeyEvent& key);

} // namespace zelvato
