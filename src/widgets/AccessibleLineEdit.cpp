/*
 * Presents a LineEdit to assistive technology as an editable field whose whole text is one run.
 * Once the factory is installed, Qt gets an AccessibleLineEdit for a LineEdit, and interface_cast
 * hands out its text and editing sides. Nothing is cached: queries read the widget, and offsets
 * count UTF-16 units of its current text. Deleting and inserting both go through replaceText,
 * which sets the whole value anew, and changes to the value are dropped while the field is
 * read-only.
 */
#include "AccessibleLineEdit.h"

#include "AccessibleFactory.h"
#include "LineEdit.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace zelvato {

namespace {

// The language a field's text is in, as a text attribute value: Persian for Arabic-script letters
// and Persian digits, English for Latin letters, none for Latin digits alone.
QString TextLanguage(const QString& text) {
    bool latinLetters = false;
    // The first character of the Arabic block decides at once, even after Latin letters, so the
    // flag counts only when there is none: "ab" followed by U+0633 gives "fa", "ab1" gives "en"
    // and "12" gives nothing.
    for (const QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return QStringLiteral("fa");
        latinLetters = latinLetters || (c.isLetter() && c.unicode() < 0x0250);
    }
    return latinLetters ? QStringLiteral("en") : QString();
}

// What assistive technology is told of a LineEdit.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(LineEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Each base class has its own address within the object, and the caller casts the void
        // pointer straight back to the interface it asked for, so the cast to that base has to
        // happen here.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return edit()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        // Only the value belongs to the field's text; names and descriptions take the base class's
        // way, read-only or not.
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        if (!edit()->isReadOnly())
            edit()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // A read-only field is still an edit field, one that cannot be changed.
        state.editable = true;
        state.readOnly = edit()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // ---- Text ---------------------------------------------------------------------------

    QString text(int startOffset, int endOffset) const override {
        const QString value = edit()->text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(value.size()));
        // The clamped start is the lower bound for the end, so a reversed range comes out empty:
        // in "abcd", 3 to 1 becomes 3 to 3, while 2 to 9 becomes 2 to 4.
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
        return value.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        // The offset just past the last character is accepted, since the caret can stand there:
        // with four characters, 4 still reports the run 0 to 4, and 5 reports -1 for both ends.
        if (offset < 0 || offset > *endOffset) {
            *startOffset = *endOffset = -1;
            return {};
        }
        // Without a language the attributes are empty, but the run's ends are still reported.
        const QString language = TextLanguage(edit()->text());
        return language.isEmpty() ? QString() : QStringLiteral("language:") + language;
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // There is at most one selection, index 0; for any other index, or with nothing selected,
        // both offsets stay 0.
        if (selectionIndex != 0 || !edit()->hasSelectedText())
            return;
        *startOffset = edit()->selectionStart();
        *endOffset = edit()->selectionEnd();
    }

    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }

    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            edit()->deselect();
    }

    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        // The interface speaks of an end offset, the field of a length: 2 to 5 becomes start 2,
        // length 3.
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        // The field scrolls to keep the caret in view; the substring's end, then its start.
        edit()->setCursorPosition(endIndex);
        // This really moves the caret, which is left at the start of the substring.
        edit()->setCursorPosition(startIndex);
    }

    QRect characterRect(int offset) const override {
        const QRect local = edit()->characterRect(offset);
        // A null rectangle is passed on as null, since mapping it would give it a screen position.
        // Only the corner needs mapping; the size is the same in both coordinate systems.
        return local.isNull() ? QRect() : QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        return edit()->characterAt(edit()->mapFromGlobal(point));
    }

    // ---- Editing ------------------------------------------------------------------------

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (edit()->isReadOnly())
            return;
        const QString value = edit()->text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(value.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
        // In "abcd", replacing 1 to 3 with "X" gives "aXd" and puts the caret at 2, just behind
        // the new text. With equal offsets nothing is removed, which makes it an insertion; with
        // empty text it is a deletion.
        edit()->setText(value.left(startOffset) + text + value.mid(endOffset));
        edit()->setCursorPosition(startOffset + static_cast<int>(text.size()));
    }

private:
    // The cast holds because the constructor accepts nothing but a LineEdit.
    LineEdit* edit() const { return static_cast<LineEdit*>(widget()); }
};

} // namespace

void UseAccessibleLineEdit() {
    // Instantiated here, where both types are complete, so that callers need neither of them.
    UseAccessibleInterface<LineEdit, AccessibleLineEdit>();
}

} // namespace zelvato
