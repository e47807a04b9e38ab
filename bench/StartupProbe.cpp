// One start of a program for the start-up benchmark: prints "painted" once its window has drawn
// its first frame, then quits. Built four times: as Zelvato's own start (the same steps as
// main.cpp); with ZELVATO_PROBE_BARE, as a bare Qt program showing one empty QWidget; with
// ZELVATO_PROBE_LABEL, as a Qt program showing one QLabel with Persian text, which pays for the
// font database and text shaping as any program that shows text does; and with
// ZELVATO_PROBE_SAME_WINDOW, as the converter window built by plain Qt from the same layout, with
// the same fonts, texts, colours and status panels but no handlers or key filters: the floor of
// what this window costs to show.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#if defined(ZELVATO_PROBE_LABEL)
#include <QLabel>
#elif defined(ZELVATO_PROBE_SAME_WINDOW)
#include "Fonts.h"
#include "IdentityTexts.h"
#include "Platform.h"
#include "ui_Unit1.h"

#include <QStatusBar>
#elif !defined(ZELVATO_PROBE_BARE)
#include "Platform.h"
#include "ProgramStart.h"
#include "Unit1.h"
#endif

namespace {

class FirstPaint : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // Runs once this paint pass has been flushed to the window.
            QTimer::singleShot(0, [] {
                std::puts("painted");
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

#if defined(ZELVATO_PROBE_SAME_WINDOW)
class SameWindow : public QMainWindow, private Ui::TForm1 {
public:
    SameWindow() {
        using zelvato::TahomaFont;
        setFont(TahomaFont(11));
        setupUi(this);
        setWindowTitle(zelvato::DecodeHiddenText(zelvato::MainCaption));
        ClientArea->setFixedSize(425, 313);
        StatusBar1->setFixedHeight(24);
        for (QLabel* label : {Label1, Label2, Label3, Label10, Label6, Label9})
            label->setFont(TahomaFont(15));
        Button1->setFont(TahomaFont(16));
        const QColor face = palette().color(QPalette::Button);
        int n = 0;
        for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9,
                                Edit10, Edit11, Edit12}) {
            edit->setFont(TahomaFont(13));
            QPalette colours = edit->palette();
            colours.setColor(QPalette::Base, ++n <= 3 ? QColor(Qt::white) : face);
            colours.setColor(QPalette::Text,
                             n <= 3 ? QColor(Qt::black) : palette().color(QPalette::ButtonText));
            edit->setPalette(colours);
        }
        for (const zelvato::HiddenText* text : {&zelvato::StatusPanel1, &zelvato::StatusPanel2}) {
            auto* panel = new QLabel(zelvato::DecodeHiddenText(*text), StatusBar1);
            panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            StatusBar1->addWidget(panel, text == &zelvato::StatusPanel2 ? 1 : 0);
        }
    }
};
#endif

} // namespace

int main(int argc, char* argv[]) {
#if !defined(ZELVATO_PROBE_BARE) && !defined(ZELVATO_PROBE_LABEL)
    // Text rasterised as the program has it (under Wine: FreeType with the system's aliases).
    zelvato::PrepareFontEngine();
#endif
    QApplication application(argc, argv);
#if defined(ZELVATO_PROBE_BARE)
    QWidget window;
#elif defined(ZELVATO_PROBE_SAME_WINDOW)
    SameWindow window;
#elif defined(ZELVATO_PROBE_LABEL)
    // "Gregorian to Solar Hijri" in Persian
    QLabel window(
        QString::fromUtf8("\u0645\u06CC\u0644\u0627\u062F\u06CC \u0628\u0647 "
                          "\u0647\u062C\u0631\u06CC \u062E\u0648\u0631\u0634\u06CC\u062F\u06CC"));
#else
    zelvato::SetUpApplication();
    zelvato::TForm1 window;
#endif
    FirstPaint probe;
    window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
