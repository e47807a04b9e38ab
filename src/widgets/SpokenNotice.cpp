#include "SpokenNotice.h"

#include "AccessibleFactory.h"
#include "Platform.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace zelvato {

namespace {

// A notification named by its text.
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
    if (ScreenReadersHearAppearingNotices()) {
        // Appearing is what a screen reader presents; a notice already there first goes.
        hide();
        // A new text is told while the notice is hidden, where no screen reader speaks it: one
        // that keeps the names it has read (Orca 48, through AT-SPI 2.56's cache) learns it
        // before the notice appears, and would otherwise speak the last one again.
        if (text != text_) {
            text_ = text;
            QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&nameChanged);
        }
        show();
    } else {
        text_ = text;
    }
    AnnounceToScreenReaders(this, kind, text);
}

} // namespace zelvato
