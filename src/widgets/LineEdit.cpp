#include "LineEdit.h"

#include "AccessibleFactory.h"
#include "WindowsKeys.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>

namespace zelvato {

namespace {

// QLineEdit's cursorRect() starts this many pixels left of the caret.
constexpr int kCursorRectSlack = 5;

// The language a field's text is in, as a text attribute value: Persian for Arabic-script letters
// and Persian digits, English for Latin letters, none for Latin digits alone.
QString TextLanguage(const QString& text) {
    bool latinLetters = false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF)
            return QStringLiteral("fa");
        latinLetters = latinLetters || (c.isLetter() && c.unicode() < 0x0250);
    }
    return latinLetters ? QStringLiteral("en") : QString();
}

// Every LineEdit is described to assistive technology through the program's own interface: Qt's
// own for a line edit reports no text attributes, not even how far a run of them reaches,
// and a screen reader that builds the line it speaks from those runs then drops the last
// character of the value. Here the whole text is one run, in the language it is written in
// (Persian for Arabic-script letters and Persian digits, English for Latin letters, none for
// Latin digits alone), and read-only fields refuse edits from assistive technology as they
// refuse the keyboard's.
class AccessibleLineEdit : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit AccessibleLineEdit(LineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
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
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
        return value.mid(startOffset, endOffset - startOffset);
    }

    int characterCount() const override { return static_cast<int>(edit()->text().size()); }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        if (offset < 0 || offset > *endOffset) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const QString language = TextLanguage(edit()->text());
        return language.isEmpty() ? QString() : QStringLiteral("language:") + language;
    }

    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }

    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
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

    // From the first offset to the second, which the caret ends at, either way round; offsets
    // beyond the text stand at its ends (the field itself would refuse a start beyond them).
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        startOffset = std::clamp(startOffset, 0, characterCount());
        endOffset = std::clamp(endOffset, 0, characterCount());
        edit()->setSelection(startOffset, endOffset - startOffset);
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        // The field scrolls to keep the caret in view; the substring's end, then its start.
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }

    QRect characterRect(int offset) const override {
        const QRect local = edit()->characterRect(offset);
        return local.isNull() ? QRect() : QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        return edit()->characterAt(edit()->mapFromGlobal(point));
    }

    // ---- Editing ------------------------------------------------------------------------

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, {});
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }

    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (edit()->isReadOnly())
            return;
        const QString value = edit()->text();
        startOffset = std::clamp(startOffset, 0, static_cast<int>(value.size()));
        endOffset = std::clamp(endOffset, startOffset, static_cast<int>(value.size()));
        edit()->setText(value.left(startOffset) + text + value.mid(endOffset));
        edit()->setCursorPosition(startOffset + static_cast<int>(text.size()));
    }

private:
    LineEdit* edit() const { return static_cast<LineEdit*>(widget()); }
};

} // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    UseAccessibleInterface<LineEdit, AccessibleLineEdit>();
}

// The field's text laid out as the field lays it out, placed where the field shows it: the
// layout's caret position for the field's own caret falls on the caret on screen.
class LineEdit::TextLine {
public:
    explicit TextLine(const LineEdit* edit) : layout_(edit->text(), edit->font()) {
        QTextOption option;
        option.setTextDirection(edit->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
        origin_ =
            edit->cursorRect().left() + kCursorRectSlack - line_.cursorToX(edit->cursorPosition());
    }

    [[nodiscard]] qreal x(int offset) const { return origin_ + line_.cursorToX(offset); }

    // The character under x, or -1 when the text is empty.
    [[nodiscard]] int offsetAt(int x) const {
        const int last = static_cast<int>(layout_.text().size()) - 1;
        return std::min(line_.xToCursor(x - origin_, QTextLine::CursorOnCharacter), last);
    }

private:
    QTextLayout layout_;
    QTextLine line_;
    qreal origin_ = 0;
};

void LineEdit::placeText() const {
    // QLineEdit places its text (alignment, scrolling) when it paints; cursorRect() tells where
    // the text stood at the last paint.
    if (placedText_ != text() && isVisible())
        const_cast<LineEdit*>(this)->repaint();
}

QRect LineEdit::characterRect(int offset) const {
    if (offset < 0 || offset >= text().size())
        return {};
    placeText();
    const TextLine line(this);
    const qreal x1 = line.x(offset);
    const qreal x2 = line.x(offset + 1);
    // As tall as the caret, which is one pixel shorter than cursorRect().
    const QRect caret = cursorRect();
    return QRect(QPoint(qFloor(std::min(x1, x2)), caret.top()),
                 QPoint(qCeil(std::max(x1, x2)) - 1, caret.bottom() - 1));
}

int LineEdit::characterAt(QPoint point) const {
    if (!rect().contains(point))
        return -1;
    placeText();
    return TextLine(this).offsetAt(point.x());
}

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
    if (!keyPress_) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const KeyMeaning meaning = MeaningOf(*event);
    switch (meaning.kind) {
    case KeyMeaning::Kind::Editing:
        QLineEdit::keyPressEvent(event);
        return;
    case KeyMeaning::Kind::MenuKey:
        event->ignore(); // left to the menu bar
        return;
    case KeyMeaning::Kind::Characters:
        break;
    }

    const QString& typed = meaning.characters;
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
    placedText_ = text();
    if (!isReadOnly() || !hasFocus() || hasSelectedText())
        return;
    // QLineEdit draws no caret in a read-only field; this one is drawn where it would be.
    // cursorRect() spans the caret with slack on its left and four pixels beyond its width on
    // its right, and is one pixel taller than the line.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int width = style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
    const QRect area = cursorRect();
    QPainter painter(this);
    painter.fillRect(QRect(area.left() + kCursorRectSlack, area.top(), width, area.height() - 1),
                     palette().color(QPalette::Text));
}

} // namespace zelvato
