#pragma once

#include "Announcement.h"

#include <QString>
#include <QWidget>

namespace zelvato {

// A notice for screen readers only: it takes no room and draws nothing. Each say() makes it
// appear anew as a notification named by the text, which a screen reader speaks at once,
// wherever the focus is. Put in a status bar, it is also kept in the screen reader's list of
// notices. Where the accessibility bridge does not carry such notices (UI Automation), the
// system's own notification says the text instead, and the notice never appears.
class SpokenNotice : public QWidget {
    Q_OBJECT

public:
    explicit SpokenNotice(QWidget* parent = nullptr);

    void say(const QString& text, Announcement kind);
    [[nodiscard]] const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace zelvato
