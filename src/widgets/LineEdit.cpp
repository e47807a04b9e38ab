#include "LineEdit.h"

#include "AccessibleLineEdit.h"
#include "WindowsKeys.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>
#include <QTextLayout>

#include <algorithm>

namespace zelvato {

namespace {

// QLineEdit's cursorRect() starts this many pixels left of the caret.
constexpr int kCursorRectSlack = 5;

} // namespace

LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    UseAccessibleLineEdit();
}

// The field's text laid out as the field lays it out, placed where the field shows it: the
// layout's caret position for the field's own caret falls on the caret on screen.
class LineEdit::TextLine {
public:
    explicit TextLine(const LineEdit* edit) : layout_(edit->text(), edit->font()) {
        QTextOption option;
        option.setTextDirection(edit->text().isRightToLeft() ? Qt::RightToLeft
                                                             : Qt::LeftToRight);
        layout_.setTextOption(option);
        layout_.beginLayout();
        line_ = layout_.createLine();
        layout_.endLayout();
        origin_ = edit->cursorRect().left() + kCursorRectSlack -
                  line_.cursorToX(edit->cursorPosition());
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
