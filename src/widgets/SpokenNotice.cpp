#include "SpokenNotice.h"

#include "AccessibleFactory.h"
#include "Platform.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zelvato {

namespace {

// A notification named by its text. Its name changes without an event of its own: Qt 6.4 sends
// name changes with no name in them, and a screen reader would speak nothing or the wrong thing.
class AccessibleSpokenNotice : public QAccessibleWidget {
public:
    explicit AccessibleSpokenNotice(SpokenNotice* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return static_cast<SpokenNotice*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent) {
    UseAccessibleInterface<SpokenNotice, AccessibleSpokenNotice>();
    setFixedSize(0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void SpokenNotice::say(const QString& text, Announcement kind) {
    text_ = text;
    // Appearing is what a screen reader presents; a notice already there first goes.
    hide();
    show();
    AnnounceToScreenReaders(this, kind, text);
}

} // namespace zelvato
