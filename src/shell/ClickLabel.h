#pragma once

#include <QLabel>

namespace zelvato {

// A label that keeps its mouse presses to itself, as a Windows label does, and reports a left
// click (press and release inside it).
class ClickLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClickLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace zelvato
