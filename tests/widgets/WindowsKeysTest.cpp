#include "WindowsKeys.h"

#include <QKeyEvent>
#include <QTest>

using zelvato::KeyMeaning;
using Kind = KeyMeaning::Kind;

Q_DECLARE_METATYPE(Kind)

// Key presses as a Windows edit field's character filter meets them: WM_CHAR's values for the
// control characters, the menu's Alt keys, and the keys the field keeps for itself.
class WindowsKeysTest : public QObject {
    Q_OBJECT

private slots:
    void keyMeansWhatItMeansToAWindowsEdit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("characters");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        const auto row = [](const char* name, int key, Qt::KeyboardModifiers modifiers,
                            const QString& text, Kind kind, const QString& characters) {
            QTest::newRow(name) << key << modifiers << text << kind << characters;
        };
        // Typed characters, the key's own text.
        row("digit", Qt::Key_7, none, "7", Kind::Characters, "7");
        row("Persian digit", 0x06F7, none, QStringLiteral("\u06F7"), Kind::Characters,
            QStringLiteral("\u06F7"));
        row("full stop", Qt::Key_Period, none, ".", Kind::Characters, ".");
        row("AltGr is Ctrl+Alt", Qt::Key_E, ctrl | alt, QStringLiteral("\u20AC"), Kind::Characters,
            QStringLiteral("\u20AC"));
        // Control characters, as Windows produces them.
        row("Backspace", Qt::Key_Backspace, none, "\b", Kind::Characters, "\x08");
        row("Return", Qt::Key_Return, none, "\r", Kind::Characters, "\x0D");
        row("keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Kind::Characters, "\x0D");
        row("Escape", Qt::Key_Escape, none, "\x1B", Kind::Characters, "\x1B");
        row("Ctrl+A", Qt::Key_A, ctrl, "\x01", Kind::Characters, "\x01");
        row("Ctrl+V", Qt::Key_V, ctrl, "\x16", Kind::Characters, "\x16");
        row("Ctrl+Z", Qt::Key_Z, ctrl, "\x1A", Kind::Characters, "\x1A");
        row("Ctrl+[", Qt::Key_BracketLeft, ctrl, "\x1B", Kind::Characters, "\x1B");
        row("Ctrl+_", Qt::Key_Underscore, ctrl | shift, "\x1F", Kind::Characters, "\x1F");
        row("Ctrl+Backspace", Qt::Key_Backspace, ctrl, "", Kind::Characters, "\x7F");
        row("Ctrl+Return", Qt::Key_Return, ctrl, "", Kind::Characters, "\x0A");
        // The field's own keys, and keys that type nothing.
        row("Tab", Qt::Key_Tab, none, "\t", Kind::Editing, "");
        row("Shift+Tab", Qt::Key_Backtab, shift, "", Kind::Editing, "");
        row("Left", Qt::Key_Left, none, "", Kind::Editing, "");
        row("Alt+Left", Qt::Key_Left, alt, "", Kind::Editing, "");
        row("Home", Qt::Key_Home, none, "", Kind::Editing, "");
        row("Delete", Qt::Key_Delete, none, "\x7F", Kind::Editing, "");
        row("Shift+Insert", Qt::Key_Insert, shift, "", Kind::Editing, "");
        row("F1", Qt::Key_F1, none, "", Kind::Editing, "");
        row("Ctrl+F4", Qt::Key_F4, ctrl, "", Kind::Editing, "");
        row("Ctrl+1", Qt::Key_1, ctrl, "1", Kind::Editing, "");
        row("Shift alone", Qt::Key_Shift, shift, "", Kind::Editing, "");
        // Alt+key belongs to the menus.
        row("Alt+H", Qt::Key_H, alt, "h", Kind::MenuKey, "");
        row("Alt+digit", Qt::Key_7, alt, "7", Kind::MenuKey, "");
    }

    void keyMeansWhatItMeansToAWindowsEdit() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(Kind, kind);
        QFETCH(QString, characters);
        const QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        const KeyMeaning meaning = zelvato::MeaningOf(press);
        QCOMPARE(meaning.kind, kind);
        QCOMPARE(meaning.characters, characters);
    }
};

// A key event asks Qt for the primary keyboard device, which only an application object frees
// (LeakSanitizer reports it otherwise): the test has one, though it shows nothing.
QTEST_MAIN(WindowsKeysTest)
#include "WindowsKeysTest.moc"
