#pragma once

#include <QList>
#include <QObject>

class QRadioButton;

namespace zelvato {

// Radio buttons that the keyboard walks as a Windows dialog's group does: only the selected
// button is a Tab stop (Qt would make it whichever button last had the focus, which a mouse
// press that ended off its button may have left elsewhere), and the arrow keys without modifiers
// select the next button round the group in the order given, Down and Right onward, Up and Left
// back. Selecting by arrow clicks the button, as a user's click would.
class RadioGroup : public QObject {
public:
    RadioGroup(const QList<QRadioButton*>& buttons, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateTabStops();
    void selectNeighbour(QRadioButton* from, int step);

    QList<QRadioButton*> buttons_;
};

} // namespace zelvato
