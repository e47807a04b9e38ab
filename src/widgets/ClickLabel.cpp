#include "ClickLabel.h"

#include "AccessibleFactory.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace zelvato {

namespace {

// What a screen reader is told of a ClickLabel: its text, read as one line, and for a link the
// link role and a press action.
class AccessibleClickLabel : public QAccessibleWidget {
public:
    explicit AccessibleClickLabel(ClickLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return label()->isLink() ? QAccessible::Link : QAccessible::StaticText;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = label()->isLink();
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->text().replace(QLatin1String("\r\n"), QLatin1String(" "));
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return label()->isLink() ? QStringList{pressAction()} : QStringList{};
    }

    void doAction(const QString& actionName) override {
        if (label()->isLink() && actionName == pressAction())
            label()->click();
    }

private:
    ClickLabel* label() const { return static_cast<ClickLabel*>(widget()); }
};

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    UseAccessibleInterface<ClickLabel, AccessibleClickLabel>();
}

void ClickLabel::setLink(bool link) {
    link_ = link;
    setFocusPolicy(link ? Qt::StrongFocus : Qt::NoFocus);
}

bool ClickLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    // Tab with nowhere else to go leaves the focus here, but from now on the focus is shown.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            update();
    }
    return handled;
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click of the pair was the click.
    pressed_ = false;
    event->accept();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (link_ && enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat())
            emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // As in a Windows dialog, the focus frame shows only once the keyboard has moved the focus
    // in this window.
    if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace zelvato
