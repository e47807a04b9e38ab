#pragma once

#include <QLabel>

namespace zelvato {

// A label that keeps its mouse presses to itself, as a Windows label does, and reports a left
// click (press and release inside it); the second click of a double click is not another one.
// Made a link, it tells assistive technology so, with a press action that clicks it, and it is
// a Tab stop that Enter clicks, framed while it has the focus once the keyboard has moved it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    void setLink(bool link);
    [[nodiscard]] bool isLink() const { return link_; }

    // What a left click inside it does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
    bool link_ = false;
};

} // namespace zelvato
