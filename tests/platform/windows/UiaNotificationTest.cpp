#include "EventLoop.h"
#include "Platform.h"
#include "TestSupport.h"
#include "UiaNotificationHook.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zelvato;

namespace {

// One notification as UI Automation would get it, and where the keyboard focus was then: a
// screen reader cuts speech short when the focus moves, so a notification raised before the
// move would be lost.
struct Raised {
    int kind = -1;
    int processing = -1;
    QString text;
    QString activity;
    QString focus;
    bool fromTheWindow = false;
};

QList<Raised> raised;
std::uintptr_t windowId = 0;

bool RecordNotification(std::uintptr_t window, int kind, int processing, const wchar_t* text,
                        const wchar_t* activityId) {
    // The focused control by the name a screen reader gets for it.
    QWidget* focus = QApplication::focusWidget();
    QAccessibleInterface* focused = focus ? QAccessible::queryAccessibleInterface(focus) : nullptr;
    raised.append({kind, processing, QString::fromWCharArray(text),
                   QString::fromWCharArray(activityId),
                   focused ? focused->text(QAccessible::Name) : QString(), window == windowId});
    return true;
}

// UI Automation's values, written out from its documentation.
constexpr int kActionCompletedKind = 2;
constexpr int kOtherKind = 4;
constexpr int kImportantAllProcessing = 0;

} // namespace

class UiaNotificationTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    template <typename T = QLineEdit>
    T* field(const QString& name) const {
        T* widget = form->findChild<T*>(name);
        if (!widget)
            qFatal("no widget %s", qPrintable(name));
        return widget;
    }

public:
    static void initMain() { PrepareFontEngine(); }

private slots:
    void init() {
        form = test::ShowActiveMainWindow();
        windowId = static_cast<std::uintptr_t>(form->winId());
        SetRaiseNotification(RecordNotification);
    }

    void cleanup() {
        SetRaiseNotification(nullptr);
        form.reset();
        raised.clear();
    }

    // Each result and each new mode reaches UI Automation once, from the converter window, as
    // the outcome of the command or as a new state, every one to be heard in turn; a new mode
    // after its field has the focus, a result with the focus still on "=". A refused date
    // raises nothing: its dialog speaks for itself.
    void eachResultAndModeReachesUiAutomation_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("activity");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Gregorian to Solar Hijri")
            << "RadioButton1"
            << "=" << QStringList{"2021", "3", "21"} << kActionCompletedKind
            << "1 Farvardin 1400, Sunday"
            << "ConversionResult"
            << "=";
        QTest::newRow("Solar Hijri to Gregorian, Persian digits")
            << "RadioButton4"
            << "=" << QStringList{"1399", "12", "30"} << kActionCompletedKind
            << "20 March 2021, Saturday"
            << "ConversionResult"
            << "=";
        QTest::newRow("refused date") << "RadioButton1"
                                      << "=" << QStringList{"2021", "13", "1"} << -1 << ""
                                      << ""
                                      << "";
        QTest::newRow("second mode, from the keyboard")
            << "RadioButton1"
            << "Down" << QStringList{} << kOtherKind << "Solar-Hijri To Gregorian, Latin digits"
            << "NewMode"
            << "Solar Hijri year";
        QTest::newRow("first mode, from the keyboard")
            << "RadioButton2"
            << "Up" << QStringList{} << kOtherKind << "Gregorian To Solar-Hijri, Latin digits"
            << "NewMode"
            << "Gregorian year";
        QTest::newRow("third mode, clicked") << "RadioButton1"
                                             << "RadioButton3" << QStringList{} << kOtherKind
                                             << "Gregorian To Solar-Hijri, Persian digits"
                                             << "NewMode"
                                             << "Gregorian year";
        QTest::newRow("fourth mode, clicked") << "RadioButton1"
                                              << "RadioButton4" << QStringList{} << kOtherKind
                                              << "Solar-Hijri To Gregorian, Persian digits"
                                              << "NewMode"
                                              << "Solar Hijri year";
    }

    void eachResultAndModeReachesUiAutomation() {
        QFETCH(QString, mode);
        QFETCH(QString, action);
        QFETCH(QStringList, typed);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, activity);
        QFETCH(QString, focus);

        auto* start = field<QRadioButton>(mode);
        QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(8, start->height() / 2));
        QVERIFY(start->isChecked());
        const bool fromGregorian =
            mode == QLatin1String("RadioButton1") || mode == QLatin1String("RadioButton3");
        for (int i = 0; i < typed.size(); ++i) {
            QLineEdit* edit = field(QStringLiteral("Edit%1").arg((fromGregorian ? 1 : 4) + i));
            edit->clear();
            QTest::keyClicks(edit, typed.at(i));
        }
        test::DrainEvents();
        raised.clear();

        bool dialogShown = false;
        if (action == QLatin1String("=")) {
            // A refused date's dialog is closed as soon as it is up.
            QTimer closer;
            connect(&closer, &QTimer::timeout, this, [&dialogShown] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    dialogShown = true;
                    box->accept();
                }
            });
            closer.start(20);
            auto* equals = field<QPushButton>(QStringLiteral("Button1"));
            equals->setFocus(Qt::TabFocusReason);
            QTest::keyClick(equals, Qt::Key_Space);
        } else if (action.startsWith(QLatin1String("RadioButton"))) {
            auto* radio = field<QRadioButton>(action);
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        } else {
            start->setFocus(Qt::TabFocusReason);
            QTest::keyClick(start, action == QLatin1String("Down") ? Qt::Key_Down : Qt::Key_Up);
        }
        test::DrainEvents();

        QCOMPARE(dialogShown, kind < 0);
        if (kind < 0) {
            QCOMPARE(raised.size(), 0);
            return;
        }
        QCOMPARE(raised.size(), 1);
        const Raised& one = raised.first();
        QVERIFY(one.fromTheWindow);
        QCOMPARE(one.kind, kind);
        QCOMPARE(one.processing, kImportantAllProcessing);
        QCOMPARE(one.text, text);
        QCOMPARE(one.activity, activity);
        QCOMPARE(one.focus, focus);
    }

    // The system's own notification, wherever Windows lacks it (Wine 8, Windows before 10
    // version 1709), is no fault: the conversion goes on and the result is shown.
    void theSystemsOwnNotificationFailsNothing() {
        SetRaiseNotification(nullptr);
        QTest::keyClicks(field(QStringLiteral("Edit1")), "2021");
        QTest::keyClicks(field(QStringLiteral("Edit2")), "3");
        QTest::keyClicks(field(QStringLiteral("Edit3")), "21");
        auto* equals = field<QPushButton>(QStringLiteral("Button1"));
        equals->setFocus(Qt::TabFocusReason);
        QTest::keyClick(equals, Qt::Key_Space);
        test::DrainEvents();
        QCOMPARE(field(QStringLiteral("Edit4"))->text(), QStringLiteral("1400"));
        const bool taken = SystemRaiseNotification(windowId, kActionCompletedKind,
                                                   kImportantAllProcessing, L"test", L"test");
        qInfo("The system %s UI Automation notifications.", taken ? "takes" : "has no");
    }
};

QTEST_MAIN(UiaNotificationTest)
#include "UiaNotificationTest.moc"
