// Every text of the converter, its error dialog and its about box, as the X server shows it, reads
// on what is behind it: the contrast of each, measured from the screen, is at least 4.5:1. Run
// under the desktop's colours of the moment (the light default, a dark Qt palette, a dark GTK
// theme, a Windows high-contrast scheme), and again after the colours change while it runs.
#include "AboutU.h"
#include "Colours.h"
#include "DarkPalette.h"
#include "DesktopDriver.h"
#include "DesktopHost.h"
#include "MessageLabel.h"
#include "Platform.h"
#include "TestSupport.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace zelvato;
using namespace zelvato::test;

namespace {

struct Measured {
    QColor background; // the commonest colour of the area
    QColor ink;        // its pixel of the highest contrast with that
    double contrast = 1;
};

// The part of a widget's area, in its own coordinates, that holds its text alone: no frame,
// indicator or bevel, whose lines are no text.
QRect TextArea(const QWidget* widget) {
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->contentsRect().adjusted(1, 1, -1, -1);
    if (qobject_cast<const QLineEdit*>(widget))
        return widget->rect().adjusted(3, 3, -3, -3);
    return widget->rect().adjusted(4, 4, -4, -4); // a push button inside its bevel
}

Measured Measure(const QImage& image) {
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    Measured measured;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            measured.background = QColor::fromRgb(it.key());
        }
    }
    measured.ink = measured.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = ContrastRatio(measured.background, QColor::fromRgb(it.key()));
        if (contrast > measured.contrast) {
            measured.contrast = contrast;
            measured.ink = QColor::fromRgb(it.key());
        }
    }
    return measured;
}

} // namespace

class ReadabilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    QStringList report;
    QStringList unreadable;

    // Measures one text as the screen shows it, and notes it when it does not read.
    void check(const QString& what, const QWidget* widget, QRect area = {}) {
        if (!widget) {
            unreadable << what + QStringLiteral(": not found");
            return;
        }
        QWidget* window = widget->window();
        window->repaint(); // drawn and handed to the window system before the look
        if (area.isNull())
            area = TextArea(widget);
        const QRect inWindow(widget->mapTo(window, area.topLeft()), area.size());
        const Measured m = Measure(SettledOnScreen(window, inWindow));
        const QString line = QStringLiteral("%1: %2 on %3, %4:1")
                                 .arg(what, m.ink.name(), m.background.name())
                                 .arg(m.contrast, 0, 'f', 2);
        report << line;
        if (m.contrast < kReadableContrast)
            unreadable << line;
    }

    template <typename T = QWidget>
    T* field(const char* name) const {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    void checkMainWindow(const QString& when) {
        for (int i = 1; i <= 12; ++i) {
            const QString name = QStringLiteral("Edit%1").arg(i);
            check(when + name, field(qPrintable(name)));
        }
        for (const char* name :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8",
              "Label9", "Label10", "StatusPanel1", "StatusPanel2"})
            check(when + QLatin1String(name), field(name));
        for (const char* name :
             {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "Button1"})
            check(when + QLatin1String(name), field(name));
        QMenuBar* menu = form->menuBar();
        check(when + QStringLiteral("Help menu"), menu,
              menu->actionGeometry(menu->actions().constFirst()).adjusted(1, 1, -1, -1));
    }

    void checkAboutBox(const QString& when) {
        form->findChild<QAction*>(QStringLiteral("About2"))->trigger();
        QPointer<TAboutForm> box = AboutForm;
        QVERIFY(box);
        WaitForKeyboard(box);
        QVERIFY(box);
        for (const char* name : {"Label1", "Label2", "Label3"})
            check(when + QStringLiteral("about ") + QLatin1String(name),
                  box->findChild<QLabel*>(QString::fromLatin1(name)));
        saveScreenshot(box, when + QStringLiteral("about"));
        Xdotool({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(AboutForm, nullptr, kPatience);
        WaitForKeyboard(form.get());
    }

    // Month 13: the dialog's message and its button, measured while it waits for the user.
    void checkErrorDialog(const QString& when) {
        field<QLineEdit>("Edit2")->setText(QStringLiteral("13"));
        bool measured = false;
        QTimer looker;
        connect(&looker, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !HoldsTheKeyboard(box))
                return;
            looker.stop();
            check(when + QStringLiteral("error message"), MessageLabel(box));
            check(when + QStringLiteral("error OK"), box->button(QMessageBox::Ok));
            saveScreenshot(box, when + QStringLiteral("error"));
            measured = true;
            Xdotool({"key", "Return"});
        });
        looker.start(50);
        field<QPushButton>("Button1")->setFocus();
        Xdotool({"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(measured, kPatience);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), kPatience);
        // The window has the keyboard back before anything else opens.
        WaitForKeyboard(form.get());
        // The results again, for what is measured next.
        field<QLineEdit>("Edit2")->setText(QStringLiteral("3"));
        field<QPushButton>("Button1")->click();
        QCOMPARE(field<QLineEdit>("Edit4")->text(), QStringLiteral("1400"));
    }

    // ZELVATO_SCREENSHOT_DIR: where to leave what was measured, to look at.
    void saveScreenshot(const QWidget* window, const QString& name) {
        const QString dir = qEnvironmentVariable("ZELVATO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        SettledOnScreen(window, window->rect())
            .save(dir + QLatin1Char('/') + name + QLatin1String(".png"));
    }

public:
    // Before the application object: text is rasterised as the program has it.
    static void initMain() { PrepareFontEngine(); }

private slots:
    // The measurement sees the true colours of a text: black on white, and a grey just short
    // of the bar, each drawn by a label of the program's size.
    void measurementSeesTheTrueContrast_data() {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<double>("expected");
        QTest::newRow("black on white") << QColor(Qt::black) << 21.0;
        QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << 4.48;
    }

    void measurementSeesTheTrueContrast() {
        QFETCH(QColor, ink);
        QFETCH(double, expected);
        QLabel label(QStringLiteral("2021 Sunday"));
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, Qt::white);
        palette.setColor(QPalette::WindowText, ink);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        QFont font = label.font();
        font.setPixelSize(13);
        label.setFont(font);
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        label.repaint();
        const Measured m = Measure(SettledOnScreen(&label, label.rect()));
        QCOMPARE(m.background, QColor(Qt::white));
        QVERIFY2(qAbs(m.contrast - expected) < 0.01, qPrintable(QString::number(m.contrast)));
    }

    void everyTextReadsOnItsBackground() {
        // A run meant for a dark desktop that came up light would prove nothing of the dark.
        if (qEnvironmentVariableIntValue("ZELVATO_EXPECT_DARK"))
            QVERIFY2(QApplication::palette().color(QPalette::Window).lightnessF() < 0.4,
                     qPrintable(QApplication::palette().color(QPalette::Window).name()));
        form = ShowActiveMainWindow();
        WaitForKeyboard(form.get());

        // A date typed and converted, as a user does it.
        TypeDate("2021", "3", "21");
        Xdotool({"key", "Tab", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(field<QLineEdit>("Edit4")->text(), QStringLiteral("1400"),
                                  kPatience);
        field<QLineEdit>("Edit1")->setFocus();
        checkMainWindow(QString());
        saveScreenshot(form.get(), QStringLiteral("converted"));
        checkErrorDialog(QString());
        checkAboutBox(QString());

        // The desktop turns dark while the program runs. Windows changes its colours only with a
        // high-contrast or dark scheme, and turns its visual styles off for both; while they are
        // on, the native theme draws the button faces and the menu bar light whatever Qt's
        // palette says, so a dark palette there is no desktop a user can have.
        if (NativeThemeDrawsControls()) {
            qInfo("visual styles on: no change of colours at run time to try");
            qInfo().noquote() << report.join(u'\n');
            QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1String("; "))));
            return;
        }
        const QPalette dark = DarkPalette(QApplication::palette());
        QApplication::setPalette(dark);
        QTRY_COMPARE_WITH_TIMEOUT(form->palette().color(QPalette::Button),
                                  dark.color(QPalette::Button), kPatience);
        checkMainWindow(QStringLiteral("after the change, "));
        saveScreenshot(form.get(), QStringLiteral("after-the-change"));
        checkAboutBox(QStringLiteral("after the change, "));

        qInfo().noquote() << report.join(u'\n');
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1String("; "))));
    }
};

QTEST_MAIN(ReadabilityTest)
#include "ReadabilityTest.moc"
