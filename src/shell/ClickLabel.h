#pragma once

#include <QLabel>

namespace zelvato {

// A label that keeps its mouse presses to itself, as a Windows label does, and reports a left
// click (press and release inside it). Made a link, it tells assistive technology so, with a
// press action that clicks it.
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

    void setLink(bool link) { link_ = link; }
    [[nodiscard]] bool isLink() const { return link_; }

    // What a left click inside it does.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool link_ = false;
};

} // namespace zelvato
