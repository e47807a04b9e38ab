#include "RadioGroup.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zelvato;

namespace {

// Four buttons in a group, between two fields, as a window would hold them; the first selected.
struct Group {
    QWidget window;
    QLineEdit* before = new QLineEdit;
    QList<QRadioButton*> buttons;
    QLineEdit* after = new QLineEdit;

    Group() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        for (int i = 1; i <= 4; ++i) {
            auto* button = new QRadioButton(QStringLiteral("Mode %1").arg(i));
            button->setObjectName(QStringLiteral("RadioButton%1").arg(i));
            layout->addWidget(button);
            buttons << button;
        }
        layout->addWidget(after);
        buttons[0]->setChecked(true);
        new RadioGroup(buttons, &window);
    }

    [[nodiscard]] QRadioButton* checked() const {
        for (QRadioButton* button : buttons)
            if (button->isChecked())
                return button;
        return nullptr;
    }
};

} // namespace

class RadioGroupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Group> group;

private slots:
    void init() {
        group = std::make_unique<Group>();
        group->window.show();
        group->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&group->window));
    }
    void cleanup() { group.reset(); }

    // Tab reaches the selected button alone, wherever it stands in the group, and wherever the
    // mouse last left the focus.
    void onlyTheSelectedButtonIsATabStop_data() {
        QTest::addColumn<int>("selected");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QStringLiteral("RadioButton%1").arg(i + 1))) << i;
    }

    void onlyTheSelectedButtonIsATabStop() {
        QFETCH(int, selected);
        // The mouse selects, then presses another button of the group and lets go off it: that
        // one keeps the focus without being selected.
        QRadioButton* chosen = group->buttons[selected];
        QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(8, chosen->height() / 2));
        QVERIFY(chosen->isChecked());
        QRadioButton* pressed = group->buttons[(selected + 1) % 4];
        QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(8, pressed->height() / 2));
        QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(8, -40));
        QCOMPARE(QApplication::focusWidget(), pressed);
        QVERIFY(chosen->isChecked());
        group->before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(group->before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), group->buttons[selected]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), group->after);
        QTest::keyClick(group->after, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), group->buttons[selected]);
    }

    // The arrow keys without modifiers (the keypad's arrows too) select the next button round
    // the group, by a click, as a user's would be.
    void arrowKeysSelectRoundTheGroup_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        const int none = Qt::NoModifier;
        QTest::newRow("Down") << 0 << int(Qt::Key_Down) << none << 1;
        QTest::newRow("Right") << 1 << int(Qt::Key_Right) << none << 2;
        QTest::newRow("Up") << 2 << int(Qt::Key_Up) << none << 1;
        QTest::newRow("Left") << 2 << int(Qt::Key_Left) << none << 1;
        QTest::newRow("Down at the end wraps") << 3 << int(Qt::Key_Down) << none << 0;
        QTest::newRow("Right at the end wraps") << 3 << int(Qt::Key_Right) << none << 0;
        QTest::newRow("Up at the start wraps") << 0 << int(Qt::Key_Up) << none << 3;
        QTest::newRow("Left at the start wraps") << 0 << int(Qt::Key_Left) << none << 3;
        // The keypad's arrows with Num Lock off carry the keypad modifier, and go round the
        // group as the others do: Qt's own arrow handling in a group of buttons stops at its
        // ends, so the ends tell ours apart from it.
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("keypad Down") << 1 << int(Qt::Key_Down) << keypad << 2;
        QTest::newRow("keypad Up") << 1 << int(Qt::Key_Up) << keypad << 0;
        QTest::newRow("keypad Down at the end wraps") << 3 << int(Qt::Key_Down) << keypad << 0;
        QTest::newRow("keypad Right at the end wraps") << 3 << int(Qt::Key_Right) << keypad << 0;
        QTest::newRow("keypad Up at the start wraps") << 0 << int(Qt::Key_Up) << keypad << 3;
        QTest::newRow("keypad Left at the start wraps") << 0 << int(Qt::Key_Left) << keypad << 3;
    }

    void arrowKeysSelectRoundTheGroup() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        group->buttons[from]->click();
        group->buttons[from]->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(group->buttons[to], &QRadioButton::clicked);
        QTest::keyClick(group->buttons[from], Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(group->checked(), group->buttons[to]);
        QCOMPARE(clicked.count(), from == to ? 0 : 1);
        // The Tab stop follows the selection.
        group->before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(group->before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), group->buttons[to]);
    }

    // Other keys go on to the button as before: Space on the selected one keeps it selected.
    void otherKeysReachTheButton() {
        group->buttons[2]->click();
        group->buttons[2]->setFocus(Qt::TabFocusReason);
        QSignalSpy clicked(group->buttons[2], &QRadioButton::clicked);
        QTest::keyClick(group->buttons[2], Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(group->checked(), group->buttons[2]);
        QTest::keyClick(group->buttons[2], Qt::Key_A);
        QCOMPARE(group->checked(), group->buttons[2]);
    }
};

QTEST_MAIN(RadioGroupTest)
#include "RadioGroupTest.moc"
