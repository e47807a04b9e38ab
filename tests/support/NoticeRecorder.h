#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace zelvato::test {

// What screen readers are told of a window's spoken notice while this lives, as the platform
// tells them, a text each time. AT-SPI (Linux): the notice appearing, named by its text at that
// moment as a notification. UI Automation (Windows): the notification the window raises, through
// the seam in front of the system's function; it is raised once the event being handled is
// done, so wait for it.
class NoticeRecorder : public QObject {
public:
    explicit NoticeRecorder(QWidget* window);
    ~NoticeRecorder() override;

    // Whether the notice is told by its appearing. AT-SPI: yes; so it is heard at once, before a
    // focus move that the same command makes. UI Automation: no; the notice stays hidden (an
    // element there would stay in the window's tree), and the notification comes after such a
    // move, which would otherwise cut it short.
    [[nodiscard]] static bool toldByAppearing();

    QStringList told;
    // Called with each text as it is told, for a caller's own record of the order of things.
    std::function<void(const QString&)> onTold;

    // The platform's side: one text told.
    void record(const QString& text) {
        told << text;
        if (onTold)
            onTold(text);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

} // namespace zelvato::test
