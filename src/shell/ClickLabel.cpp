/*
 * Turns a left press and release inside the label into clicked(), and describes the label to
 * screen readers. The first label constructed registers a factory with Qt, which calls it later to
 * get the accessible interface. That interface keeps no copy of the label's text or link flag but
 * reads them at each query, and its press action emits the same signal as the mouse.
 */
#include "ClickLabel.h"

#include <QAccessibleWidget>
#include <QMouseEvent>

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
        // An accessible name set on the label wins. Otherwise the line breaks are replaced in the
        // copy text() returns, so the label itself keeps its lines.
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

QAccessibleInterface* CreateAccessibleClickLabel(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ClickLabel*>(object))
        return new AccessibleClickLabel(label);
    // Null tells Qt that this factory does not describe the object.
    return nullptr;
}

} // namespace

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(CreateAccessibleClickLabel);
        return true;
    }();
    Q_UNUSED(installed);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears the flag, so left down, right down, left up is no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signal goes out: no member is touched after a slot has run.
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

} // namespace zelvato
