#include "RadioGroup.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QRadioButton>

namespace zelvato {

namespace {

// +1 for the arrows that move on through the group, -1 for those that move back, 0 else.
int ArrowStep(const QKeyEvent* key) {
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return 0;
    switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}

} // namespace

RadioGroup::RadioGroup(const QList<QRadioButton*>& buttons, QObject* parent)
    : QObject(parent), buttons_(buttons) {
    for (QRadioButton* button : buttons_) {
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, &RadioGroup::updateTabStops);
    }
    // Qt hands the Tab stop to whichever button of the group takes the focus, once the button
    // has had its focus-in event: a press that ends off the button leaves it focused but not
    // selected. The selected button takes it back.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (buttons_.contains(now))
            updateTabStops();
    });
    updateTabStops();
}

bool RadioGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        if (const int step = ArrowStep(static_cast<QKeyEvent*>(event))) {
            selectNeighbour(static_cast<QRadioButton*>(watched), step);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void RadioGroup::updateTabStops() {
    for (QRadioButton* button : buttons_)
        button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroup::selectNeighbour(QRadioButton* from, int step) {
    const auto count = buttons_.size();
    buttons_[(buttons_.indexOf(from) + step + count) % count]->click();
}

} // namespace zelvato
