/*
 * Drives the converter's main window through QTest the way a person would, with clicks, key
 * presses, pastes and drops, and then reads back texts, focus, geometry, colours and accessible
 * names. A function ending in _data fills rows that the function of the same name fetches by
 * column name, and init() and cleanup() give every row its own window, so no row sees the fields
 * or the mode another one left. The palette and the clipboard belong to the application and
 * outlive the window. Checks of "=" with the mouse go through pressEquals(), which reads and
 * closes the error dialog, and shownMode() builds on it to find the mode from what a conversion
 * does.
 */
#include "Unit1.h"
#include "AboutU.h"
#include "Colours.h"
#include "DarkPalette.h"
#include "ErrorBox.h"
#include "EventLoop.h"
#include "ExpectedTexts.h"
#include "IdentityTexts.h"
#include "NoticeRecorder.h"
#include "Platform.h"
#include "QtText.h"
#include "TestSupport.h"
#include "UrlRecorder.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <array>
#include <chrono>
#include <memory>
#include <tuple>

using namespace zelvato;
using namespace std::chrono_literals;

namespace {

// Persian digits, for readable test rows: P("1400") is "۱۴۰۰".
QString P(const char* latin) {
    // Each ASCII digit keeps its distance from '0' and is moved to the block that starts at
    // U+06F0: '4' is 0x34, so 0x34 - 0x30 + 0x06F0 gives U+06F4. Other characters stay as they
    // are, which the key filter test relies on when it expects a "." in front of Persian digits.
    QString text = QString::fromLatin1(latin);
    for (QChar& c : text)
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0x06F0);
    return text;
}

// What the error dialog showed, read from the real dialog by a person-like helper that then
// presses its OK button.
struct ShownDialog {
    // The defaults describe the case where no dialog came up, so a caller can compare shown, text
    // and owner without the helper having run to its end.
    bool shown = false;
    QString text;
    QWidget* owner = nullptr;
};

// What a screen reader is told while it lives: each notice, as the platform tells it
// (NoticeRecorder), with its text, and each move of the focus, with the accessible name of the
// control that takes it.
class ScreenReaderEvents : public QObject {
public:
    // The base class QObject is there so that this object can be the context of a connection. No
    // signal or slot is declared, so Q_OBJECT is not needed.
    explicit ScreenReaderEvents(QWidget* window) : notices_(window) {
        // Set in the constructor's body, when both members exist, because the callback appends to
        // sequence_, which is declared after notices_ and so is built after it.
        notices_.onTold = [this](const QString& text) {
            sequence_ << QStringLiteral("notice ") + text;
        };
        // With this object as the context, Qt drops the connection when the recorder is destroyed,
        // so a focus change after a test's end cannot reach a dead sequence_. The new focus widget
        // is null when the focus leaves the application's widgets, and such moves are not
        // recorded.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now)
                sequence_ << QStringLiteral("focus ") + now->accessibleName();
        });
    }

    // Notices and focus moves in one list, in the order they came, each with its prefix "notice "
    // or "focus ". Use this to check which came first, and notices() to check the texts alone.
    [[nodiscard]] QStringList sequence() const { return sequence_; }
    [[nodiscard]] QStringList notices() const { return notices_.told; }

private:
    test::NoticeRecorder notices_;
    QStringList sequence_;
};

} // namespace

// QTest runs the private slots as tests, apart from init(), cleanup() and the _data functions,
// which it calls around them. The helpers above the slots are plain methods so that QTest does not
// take them for tests.
class ConverterWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // Looks a widget up by its object name and its type, at any depth below the window. A wrong
    // name or a wrong type ends the whole program through qFatal, so callers use the result
    // without a null check. The default type lets field("Edit1") stand for a line edit; other
    // kinds need their type spelt out.
    template <typename T = QLineEdit>
    T* field(const char* name) const {
        T* widget = form->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no widget %s", name);
        return widget;
    }

    // EditN, the window's fields numbered as the form numbers them.
    QLineEdit* editField(int number) const {
        // The characters qPrintable points to belong to a temporary that lives until field() has
        // returned, so they must not be kept beyond this statement.
        return field(qPrintable(QStringLiteral("Edit%1").arg(number)));
    }

    // Chooses a mode with a real click, so that the window's own handling of the switch runs.
    // QVERIFY returns from the function it stands in, so a failure here is recorded but does not
    // by itself end the test that called select().
    void select(const char* radioButton) {
        QRadioButton* radio = field<QRadioButton>(radioButton);
        // The click lands near the left edge at half height: for a button 17 pixels high that is
        // the point (8, 8).
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
        QVERIFY(radio->isChecked());
    }

    // Clicks "=" and returns what the error dialog said, if one came up.
    ShownDialog pressEquals() {
        ShownDialog dialog;
        // Queued before the click on purpose. The click does not return while a modal dialog is
        // open, so the dialog has to be answered from inside its own event loop, and that loop is
        // what runs this timer. Queued after the click, it would come too late and the test would
        // hang on the open dialog.
        QTimer::singleShot(0, this, [&dialog] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Whatever is wanted from the box is read before OK is clicked, as the click ends the
            // dialog and the box need not outlive it. A message box that is not an ErrorBox still
            // counts as shown, but leaves the text empty, so a comparison with an expected message
            // fails.
            dialog.shown = true;
            // The message as the program gave it (how the box shows it: ErrorBox's suite).
            if (const auto* error = dynamic_cast<const ErrorBox*>(box))
                dialog.text = error->message();
            dialog.owner = box->parentWidget();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(field<QPushButton>("Button1"), Qt::LeftButton);
        return dialog;
    }

    // Read from the application's palette at each call, not stored, so it follows a change of
    // palette. Fields that take no typing are expected to have this colour as their face.
    static QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

    // What "=" does in the window's mode, as a person finds out: a date typed, digit by digit,
    // into the column that takes typing, "=", and what the other column then shows. Leaves the
    // fields as "=" left them.
    enum class ShownMode {
        // The first part of a name is the calendar that is typed, the second the digits that are
        // shown. Unclear stands for an error dialog, or for a result that fits none of the four
        // modes.
        GregorianLatin,
        GregorianPersian,
        SolarHijriLatin,
        SolarHijriPersian,
        Unclear
    };
    // The mode is worked out from behaviour and not from the radio buttons, so a button that is
    // checked without its mode being in force is noticed. It types over the date fields and fills
    // the names, so call it after checks on what the fields held before.
    ShownMode shownMode() {
        const bool fromGregorian = !editField(1)->isReadOnly();
        const int first = fromGregorian ? 1 : 4;
        // Both dates are the same day, so each is the other's expected result: 2021-3-21 typed on
        // the left has to give the year 1400 on the right, and 1400-1-1 typed on the right the
        // year 2021 on the left.
        const std::array<const char*, 3> date =
            fromGregorian ? std::array{"2021", "3", "21"} : std::array{"1400", "1", "1"};
        for (int i = 0; i < 3; ++i) {
            // Typing adds to what a field holds, so it is emptied first. The digits are sent as
            // Latin keys in every mode; a Persian mode shapes them as they arrive.
            editField(first + i)->clear();
            QTest::keyClicks(editField(first + i), date.at(static_cast<size_t>(i)));
        }
        if (pressEquals().shown)
            return ShownMode::Unclear;
        const QString year = editField(fromGregorian ? 4 : 1)->text();
        const char* converted = fromGregorian ? "1400" : "2021";
        if (year == QLatin1String(converted))
            return fromGregorian ? ShownMode::GregorianLatin : ShownMode::SolarHijriLatin;
        // A Persian mode has to show Persian digits on both sides: in the result, and in the year
        // that was typed with Latin keys. If just one side has them, the answer is Unclear.
        if (year == P(converted) && editField(first)->text() == P(date[0]))
            return fromGregorian ? ShownMode::GregorianPersian : ShownMode::SolarHijriPersian;
        return ShownMode::Unclear;
    }

public:
    // Before the application object: text is rasterised as the program has it.
    static void initMain() { PrepareFontEngine(); }

private slots:
    // QTest calls this before each data row as well as before each test without data, so a row
    // starts with empty fields in the first mode.
    void init() { form = test::ShowActiveMainWindow(); }

    void cleanup() { form.reset(); }

    // ---- The window as it opens ----------------------------------------------------------

    void opensInTheFirstModeWithEmptyFields() {
        QVERIFY(field<QRadioButton>("RadioButton1")->isChecked());
        QCOMPARE(QApplication::focusWidget(), field("Edit1"));
        for (int i = 1; i <= 12; ++i) {
            // Edit1 to Edit3 are the Gregorian date, which the first mode takes as input. The
            // fields above 3 are results, read-only and on the button face.
            const QLineEdit* edit = editField(i);
            QVERIFY(edit->text().isEmpty());
            QCOMPARE(edit->isReadOnly(), i > 3);
            QCOMPARE(edit->palette().color(QPalette::Base),
                     i > 3 ? buttonFace() : QColor(Qt::white));
            QVERIFY(!edit->accessibleName().isEmpty());
        }
        // Comes last because it types a date and converts it, which would spoil the checks for
        // empty fields above.
        QCOMPARE(shownMode(), ShownMode::GregorianLatin);
    }

    void hasItsTitleGeometryAndStatusPanels() {
        QCOMPARE(form->windowTitle(), DecodeHiddenText(MainCaption));
        // The length is pinned as a number of its own, so the title is not judged solely by a text
        // decoded from a constant.
        QCOMPARE(form->windowTitle().size(), 48);

        // 425 x 337 below the menu bar, the status bar's 24 included; not resizable.
        const QWidget* client = form->centralWidget();
        const QStatusBar* status = field<QStatusBar>("StatusBar1");
        // 313 is the client area without the status bar: 313 + 24 = 337.
        QCOMPARE(client->size(), QSize(425, 313));
        // QRect::bottom() is the last row inside the rectangle, so the first row below it is one
        // more. The status bar has to start there, with no gap and no overlap.
        QCOMPARE(status->geometry(), QRect(0, client->geometry().bottom() + 1, 425, 24));
        // Measured from the client area's top, so the height of the menu bar, which depends on
        // font and style, does not matter.
        QCOMPARE(form->height(), client->geometry().top() + 337);
        // Equal minimum and maximum sizes are what keep the window from being resized.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(field<QLineEdit>("Edit4")->geometry(), QRect(271, 104, 75, 24));
        QCOMPARE(field<QPushButton>("Button1")->geometry(), QRect(184, 104, 73, 88));

        const auto* panel1 = field<QLabel>("StatusPanel1");
        const auto* panel2 = field<QLabel>("StatusPanel2");
        QCOMPARE(panel1->text(), DecodeHiddenText(StatusPanel1));
        QCOMPARE(panel2->text(), DecodeHiddenText(StatusPanel2));
        const QFontMetrics metrics(form->font());
        // The first panel is as wide as its text with one "W" on either side, measured in the
        // window's font, so the expected width follows the font and is no fixed number.
        QCOMPARE(panel1->width(),
                 metrics.horizontalAdvance(QLatin1Char('W') + panel1->text() + QLatin1Char('W')));
        // The second panel takes the rest of the bar, up to 8 pixels short of its right end: with
        // a width of 425, its right edge is at 417 or beyond.
        QVERIFY(panel2->geometry().right() >= status->width() - 8);
    }

    // The two bevels are drawn where they stand, as a frame of their kind draws itself when
    // shown: along each one's outline the window's pixels are the frame's, and the frame shows
    // (most of its lines stand out from the face inside it).
    void bevelsAreDrawnAsShownFramesDrawThemselves() {
        QWidget* area = form->centralWidget();
        const QImage drawn = area->grab().toImage();
        // The same frames, shown, on a widget of the client area's size and colours.
        QWidget reference;
        reference.setPalette(area->palette());
        reference.resize(area->size());
        const std::array<QFrame*, 2> bevels = {field<QFrame>("Bevel1"), field<QFrame>("Bevel2")};
        for (const QFrame* bevel : bevels) {
            // The reference widget is the parent, so it deletes the frames when it goes out of
            // scope. Shape, shadow and both line widths are copied from the window's bevel, so a
            // change to the bevel's style changes the expected picture with it.
            auto* frame = new QFrame(&reference);
            frame->setFrameShape(bevel->frameShape());
            frame->setFrameShadow(bevel->frameShadow());
            frame->setLineWidth(bevel->lineWidth());
            frame->setMidLineWidth(bevel->midLineWidth());
            frame->setGeometry(bevel->geometry());
        }
        const QImage expected = reference.grab().toImage();
        QCOMPARE(drawn.size(), expected.size());

        // The grabbed images are in device pixels while geometry is in logical ones, so positions
        // are scaled before pixels are read. At a ratio of 2, Bevel1's rectangle of 409 x 74 at
        // (8, 8) becomes 818 x 148 at (16, 16).
        const qreal ratio = drawn.devicePixelRatio();
        for (const QFrame* bevel : bevels) {
            const QRect outer = QRectF(QPointF(bevel->geometry().topLeft()) * ratio,
                                       QSizeF(bevel->geometry().size()) * ratio)
                                    .toRect();
            const int thickness = qRound(bevel->frameWidth() * ratio);
            // Only the ring between the outer and the inner rectangle is compared. The window has
            // radio buttons and fields inside its bevels, which the reference lacks, so the inside
            // would differ even when the frames are right.
            const QRect inner = outer.adjusted(thickness, thickness, -thickness, -thickness);
            // The colour inside the frame is taken from the reference, whose middle has no
            // controls on it.
            const QRgb face = expected.pixel(inner.center());
            int outline = 0, unlike = 0, standingOut = 0;
            // bottom() and right() of a QRect are the last row and column inside it, hence <= in
            // both loops.
            for (int y = outer.top(); y <= outer.bottom(); ++y)
                for (int x = outer.left(); x <= outer.right(); ++x) {
                    if (inner.contains(x, y))
                        continue;
                    ++outline;
                    // The comparison gives true or false, which adds 1 or 0 to the count.
                    unlike += drawn.pixel(x, y) != expected.pixel(x, y);
                    standingOut += expected.pixel(x, y) != face;
                }
            QVERIFY2(unlike == 0, qPrintable(QStringLiteral("%1: %2 of its outline's %3 pixels "
                                                            "are not a frame's")
                                                 .arg(bevel->objectName())
                                                 .arg(unlike)
                                                 .arg(outline)));
            // Without this second check, two pictures that both lack the frame would agree on
            // every pixel and pass. More than half of the ring has to differ from the face, which
            // asks for a frame that can be seen.
            QVERIFY2(standingOut > outline / 2,
                     qPrintable(QStringLiteral("%1: the frame hardly shows (%2 of %3 pixels)")
                                    .arg(bevel->objectName())
                                    .arg(standingOut)
                                    .arg(outline)));
        }
    }

    // Every control where the window's table puts it, in its font; the frame has a minimize and
    // a close button and no maximize button.
    void controlsStandWhereTheTableSays_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("fontPixels");
        // The row's name doubles as the object name to look up, so a failing row says which
        // control is out of place. The numbers are x, y, width and height in logical pixels within
        // the client area, then the font's pixel size.
        const auto row = [](const char* name, int x, int y, int w, int h, int font) {
            QTest::newRow(name) << QString::fromLatin1(name) << QRect(x, y, w, h) << font;
        };
        // The two bevels give the layout its margins in the client area of 425 x 313: 8 + 409
        // leaves 8 pixels on the right, and Bevel2 ends at 89 + 216 = 305, 8 above the bottom.
        row("Bevel1", 8, 8, 409, 74, 11);
        row("RadioButton1", 25, 26, 144, 17, 11);
        row("RadioButton2", 25, 49, 144, 17, 11);
        row("RadioButton3", 197, 26, 204, 17, 11);
        row("RadioButton4", 197, 49, 204, 17, 11);
        row("Bevel2", 8, 89, 409, 216, 11);
        row("Label1", 33, 104, 56, 21, 15);
        row("Label2", 33, 135, 56, 21, 15);
        row("Label3", 33, 165, 56, 21, 15);
        row("Edit1", 95, 104, 75, 24, 13);
        row("Edit2", 95, 136, 75, 24, 13);
        row("Edit3", 95, 168, 75, 24, 13);
        row("Button1", 184, 104, 73, 88, 16);
        row("Edit4", 271, 104, 75, 24, 13);
        row("Edit5", 271, 136, 75, 24, 13);
        row("Edit6", 271, 168, 75, 24, 13);
        row("Label10", 352, 104, 45, 21, 15);
        row("Label6", 352, 135, 45, 21, 15);
        row("Label9", 352, 165, 45, 21, 15);
        row("Edit9", 95, 198, 75, 24, 13);
        row("Label5", 16, 217, 73, 13, 11);
        row("Edit11", 95, 228, 75, 24, 13);
        row("Edit12", 271, 198, 75, 24, 13);
        row("Label8", 352, 217, 49, 13, 11);
        row("Edit10", 271, 228, 75, 24, 13);
        row("Label4", 16, 271, 73, 13, 11);
        row("Edit7", 95, 266, 75, 24, 13);
        row("Label7", 352, 271, 49, 13, 11);
        row("Edit8", 271, 266, 75, 24, 13);
    }

    void controlsStandWhereTheTableSays() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(int, fontPixels);
        const QWidget* control = field<QWidget>(qPrintable(name));
        // Geometry is relative to the parent, so the table's numbers mean something only if the
        // control sits directly on the client area and in no container of its own.
        QCOMPARE(control->parentWidget(), form->centralWidget());
        QCOMPARE(control->geometry(), geometry);
        QCOMPARE(control->font().pixelSize(), fontPixels);
        QCOMPARE(control->font().family(), form->font().family());

        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->font().pixelSize(), 11);
    }

    // A field reached by Tab or by Shift+Tab shows its text unselected, as a Windows edit field
    // without select-all on entry does.
    void fieldsReachedByTabOrShiftTabLeaveTheirTextUnselected_data() {
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        // Neighbours in the first mode's tab order: RadioButton1, Edit1-3, "=", Edit4-12.
        const QStringList order = {"RadioButton1", "Edit1",  "Edit2",  "Edit3", "Button1",
                                   "Edit4",        "Edit5",  "Edit6",  "Edit7", "Edit8",
                                   "Edit9",        "Edit10", "Edit11", "Edit12"};
        // Each edit field gets two rows, one from the neighbour before it by Tab and one from the
        // neighbour after it by Shift+Tab. The radio button and "=" serve as starting points but
        // have no rows of their own.
        for (qsizetype i = 0; i < order.size(); ++i) {
            if (!order.at(i).startsWith(QLatin1String("Edit")))
                continue;
            // Adding the size before taking the remainder keeps the index from going below zero,
            // and the remainder closes the ring. With 14 entries, Edit12 at index 13 has 14 % 14 =
            // 0, RadioButton1, as its next one.
            const QString previous = order.at((i - 1 + order.size()) % order.size());
            const QString next = order.at((i + 1) % order.size());
            QTest::newRow(qPrintable(order.at(i) + QStringLiteral(" by Tab")))
                << order.at(i) << previous << false;
            QTest::newRow(qPrintable(order.at(i) + QStringLiteral(" by Shift+Tab")))
                << order.at(i) << next << true;
        }
    }

    void fieldsReachedByTabOrShiftTabLeaveTheirTextUnselected() {
        QFETCH(QString, fieldName);
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        // An empty field has nothing to select, so the check below would pass whatever the field
        // did. setText() goes past the key filter and works on read-only fields too.
        for (int i = 1; i <= 12; ++i)
            editField(i)->setText(QStringLiteral("12"));
        // Puts the focus on the neighbour without meaning anything by it; the key press that
        // follows is the step under test.
        field<QWidget>(qPrintable(from))->setFocus(Qt::OtherFocusReason);
        if (backwards)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field(qPrintable(fieldName)));
        QVERIFY(!field(qPrintable(fieldName))->hasSelectedText());
    }

    // The radio group is one Tab stop, the selected mode, in that button's place: RadioButton1
    // and 2 come before the fields, RadioButton3 and 4 after them.
    void radioGroupIsOneTabStopInItsPlace_data() {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("order");
        // These 13 stops keep their order in every mode. Only the place of the one radio button
        // that belongs to the round changes, before or after them.
        const QStringList fields = {"Edit1",  "Edit2",  "Edit3", "Button1", "Edit4",
                                    "Edit5",  "Edit6",  "Edit7", "Edit8",   "Edit9",
                                    "Edit10", "Edit11", "Edit12"};
        QTest::newRow("first mode") << "RadioButton1" << QStringList{"RadioButton1"} + fields;
        QTest::newRow("second mode") << "RadioButton2" << QStringList{"RadioButton2"} + fields;
        QTest::newRow("third mode") << "RadioButton3" << fields + QStringList{"RadioButton3"};
        QTest::newRow("fourth mode") << "RadioButton4" << fields + QStringList{"RadioButton4"};
    }

    void radioGroupIsOneTabStopInItsPlace() {
        QFETCH(QString, selected);
        QFETCH(QStringList, order);
        select(qPrintable(selected));
        const auto focusName = [] { return QApplication::focusWidget()->objectName(); };
        // Choosing a mode moves the focus, so the round is checked from wherever the focus is now,
        // as long as that is one of the expected stops.
        const auto start = order.indexOf(focusName());
        QVERIFY2(start >= 0, qPrintable(focusName()));
        const auto n = order.size();
        // Two full rounds, 28 hops for 14 stops, show that the order closes on itself and stays
        // the same the second time. They end where they began, so the way back below can count
        // from the same start.
        for (qsizetype hop = 1; hop <= 2 * n; ++hop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focusName(), order.at((start + hop) % n));
        }
        for (qsizetype hop = 1; hop <= 2 * n; ++hop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            // In C++ the remainder of a negative number is negative, so n is added and the
            // remainder taken again. With n = 14, start = 1 and hop = 3, -2 % 14 is -2, and (-2 +
            // 14) % 14 gives 12.
            QCOMPARE(focusName(), order.at(((start - hop) % n + n) % n));
        }
    }

    // An arrow key on the focused mode selects the next or previous one round the group, and
    // that switches the mode as a click does, focus included.
    void arrowKeysSelectWithinTheRadioGroup_data() {
        QTest::addColumn<QString>("from");
        // The key travels as an int and is cast back to Qt::Key where it is sent.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("selected");
        // The field that should have the focus after the switch: Edit1 for the modes that take a
        // Gregorian date, RadioButton1 and 3, and Edit4 for the other two.
        QTest::addColumn<QString>("focus");
        QTest::newRow("Down") << "RadioButton1" << int(Qt::Key_Down) << "RadioButton2"
                              << "Edit4";
        QTest::newRow("Right") << "RadioButton2" << int(Qt::Key_Right) << "RadioButton3"
                               << "Edit1";
        QTest::newRow("Down at the end wraps")
            << "RadioButton4" << int(Qt::Key_Down) << "RadioButton1"
            << "Edit1";
        QTest::newRow("Up at the start wraps")
            << "RadioButton1" << int(Qt::Key_Up) << "RadioButton4"
            << "Edit4";
        QTest::newRow("Left") << "RadioButton3" << int(Qt::Key_Left) << "RadioButton2"
                              << "Edit4";
    }

    void arrowKeysSelectWithinTheRadioGroup() {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, selected);
        QFETCH(QString, focus);
        select(qPrintable(from));
        // Reached from the keyboard: the selected mode is the group's Tab stop.
        for (int hop = 0; hop < 16 && QApplication::focusWidget()->objectName() != from; ++hop)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), from);

        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        int checked = 0;
        // Counting all four shows that the old mode was released, which a look at the new one
        // alone would not.
        for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"})
            checked += field<QRadioButton>(name)->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(field<QRadioButton>(qPrintable(selected))->isChecked());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        const bool fromGregorian = focus == QLatin1String("Edit1");
        QCOMPARE(field("Edit1")->isReadOnly(), !fromGregorian);
        // The names differ only in their last digit, so comparing them as text puts RadioButton3
        // and RadioButton4 on the Persian side.
        const bool persian = selected >= QLatin1String("RadioButton3");
        QCOMPARE(shownMode(),
                 fromGregorian
                     ? (persian ? ShownMode::GregorianPersian : ShownMode::GregorianLatin)
                     : (persian ? ShownMode::SolarHijriPersian : ShownMode::SolarHijriLatin));
    }

    // Enter, keypad Enter and Space convert on "=" alone: on any other control that can hold
    // the focus (a mode, a date field, editable or not, a name field) they convert nothing.
    // The keys go to the window, as a keyboard's do, so a shortcut or filter anywhere on the
    // way would show.
    void onlyTheButtonConvertsFromTheKeyboard_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys[] = {
            {"Enter", {Qt::Key_Return, Qt::NoModifier}},
            {"keypad Enter", {Qt::Key_Enter, Qt::KeypadModifier}},
            {"Space", {Qt::Key_Space, Qt::NoModifier}},
        };
        const QStringList controls = {
            "RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "Edit1", "Edit2",
            "Edit3",        "Button1",      "Edit4",        "Edit5",        "Edit6", "Edit7",
            "Edit8",        "Edit9",        "Edit10",       "Edit11",       "Edit12"};
        // One mode for each calendar as input is enough here. Two modes, 17 controls and three
        // keys make 102 rows, less the six for Space on a mode that is not selected, which leaves
        // 96.
        for (const char* mode : {"RadioButton1", "RadioButton2"})
            for (const QString& control : controls)
                for (const auto& [keyName, key] : keys) {
                    // Space on another mode selects that mode, which the mode tests cover.
                    if (key.first == Qt::Key_Space && control.startsWith(QLatin1String("Radio")) &&
                        control != QLatin1String(mode))
                        continue;
                    QTest::newRow(
                        qPrintable(QStringLiteral("%1 on %2 in the mode of %3")
                                       .arg(QLatin1String(keyName), control, QLatin1String(mode))))
                        << QString::fromLatin1(mode) << control << int(key.first)
                        << int(key.second.toInt());
                }
    }

    void onlyTheButtonConvertsFromTheKeyboard() {
        QFETCH(QString, mode);
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        select(qPrintable(mode));
        const bool fromGregorian = mode == QLatin1String("RadioButton1");
        // A date that converts, typed into the editable group.
        const int first = fromGregorian ? 1 : 4;
        // The date is typed and must be one that converts: an unwanted conversion then shows up as
        // filled result fields and not as a refusal that leaves them empty.
        const QStringList typed =
            fromGregorian ? QStringList{"2021", "3", "21"} : QStringList{"1400", "1", "1"};
        for (int i = 0; i < 3; ++i)
            QTest::keyClicks(editField(first + i), typed.at(i));
        field<QWidget>(qPrintable(control))->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget()->objectName(), control);

        QTest::keyClick(form->windowHandle(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));

        // Neither outcome may open a dialog, since the date is valid. A key that converts fills
        // fields; any other key leaves them alone.
        QVERIFY(!QApplication::activeModalWidget());
        const int result = fromGregorian ? 4 : 1;
        const QStringList converted =
            fromGregorian ? QStringList{"1400", "1", "1"} : QStringList{"2021", "3", "21"};
        if (control == QLatin1String("Button1")) {
            for (int i = 0; i < 3; ++i)
                QCOMPARE(editField(result + i)->text(), converted.at(i));
            QCOMPARE(field("Edit7")->text(), QStringLiteral("Sunday"));
            return;
        }
        for (int i = 0; i < 3; ++i) {
            // A null QString compares equal to an empty one, so QString() stands for an empty
            // field here and in the tests below.
            QCOMPARE(editField(result + i)->text(), QString());
            // The typed date has to survive too. This catches a key that leaves a character in the
            // editable field, such as a space.
            QCOMPARE(editField(first + i)->text(), typed.at(i));
        }
        for (int i = 7; i <= 12; ++i)
            QCOMPARE(editField(i)->text(), QString());
    }

    // ---- Conversions ---------------------------------------------------------------------

    void convertsOrShowsTheMessage_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("typed");  // year, month, day: keys typed
        QTest::addColumn<QStringList>("result"); // the other group afterwards
        QTest::addColumn<QStringList>("names");  // Edit7 .. Edit12
        QTest::addColumn<QString>("message");    // the error dialog's text, if any

        const QStringList none = {"", "", ""};
        const QStringList noNames = {"", "", "", "", "", ""};
        const auto text = [](std::u16string_view t) { return ToQString(t); };
        // Sunday 21 March 2021 is 1 Farvardin 1400; Sunday 11 February 1979 is 22 Bahman 1357.
        const QStringList nowruz1400 = {
            text(expected::WeekDaysEn[0]),        text(expected::WeekDaysFa[0]),
            text(expected::GregorianMonthsEn[2]), text(expected::SolarHijriMonthsFa[0]),
            text(expected::GregorianMonthsFa[2]), text(expected::SolarHijriMonthsEn[0])};
        const QStringList bahman1357 = {
            text(expected::WeekDaysEn[0]),        text(expected::WeekDaysFa[0]),
            text(expected::GregorianMonthsEn[1]), text(expected::SolarHijriMonthsFa[10]),
            text(expected::GregorianMonthsFa[1]), text(expected::SolarHijriMonthsEn[10])};
        const QString integerMessage = text(expected::IntegerMessage);

        QTest::newRow("2021-3-21 in the first mode")
            << "RadioButton1" << QStringList{"2021", "3", "21"} << QStringList{"1400", "1", "1"}
            << nowruz1400 << QString();
        QTest::newRow("leading zeros are read, not rewritten")
            << "RadioButton1" << QStringList{"2021", "03", "0021"} << QStringList{"1400", "1", "1"}
            << nowruz1400 << QString();
        // The keys sent are Latin digits, which the Persian mode shapes on entry. The result is
        // expected in Persian digits as well, so P() is needed for the result column but not for
        // the typed one.
        QTest::newRow("1357-11-22 typed in Persian digits")
            << "RadioButton4" << QStringList{"1357", "11", "22"}
            << QStringList{P("1979"), P("2"), P("11")} << bahman1357 << QString();
        QTest::newRow("1400-1-1 back to Gregorian")
            << "RadioButton2" << QStringList{"1400", "1", "1"} << QStringList{"2021", "3", "21"}
            << nowruz1400 << QString();
        QTest::newRow("empty day")
            << "RadioButton1" << QStringList{"2021", "3", ""} << none << noNames << integerMessage;
        QTest::newRow("day 1.") << "RadioButton1" << QStringList{"2021", "3", "1."} << none
                                << noNames << integerMessage;
        QTest::newRow("empty year in Persian mode")
            << "RadioButton3" << QStringList{"", "3", "1"} << none << noNames << integerMessage;
        // 2147483648 is 2 to the power of 31, one more than a signed 32-bit integer can hold, so
        // it has to give the same message as text that is no number.
        QTest::newRow("integer too large") << "RadioButton1" << QStringList{"2147483648", "3", "1"}
                                           << none << noNames << integerMessage;
        // The day after 19 March 2028, which eachResultIsSpokenInOneSentence has as the result of
        // a conversion that succeeds.
        QTest::newRow("after the window")
            << "RadioButton1" << QStringList{"2028", "3", "20"} << none << noNames
            << text(expected::GregorianAfterMessage);
        // Esfand has a 30th day in leap years only. 1399-12-30 is accepted elsewhere in these
        // tests; the same day in 1402 has to be refused with a message of its own.
        QTest::newRow("30 Esfand 1402") << "RadioButton2" << QStringList{"1402", "12", "30"} << none
                                        << noNames << text(expected::NotLeapMessage);
        QTest::newRow("year 10000 gives the date library's message")
            << "RadioButton1" << QStringList{"10000", "1", "1"} << none << noNames
            << text(expected::YearTenThousandMessage);
    }

    void convertsOrShowsTheMessage() {
        QFETCH(QString, mode);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, result);
        QFETCH(QStringList, names);
        QFETCH(QString, message);

        // The mode is chosen before the stale texts go in, because a switch of mode empties the
        // name fields and would take them away again.
        select(qPrintable(mode));
        const bool gregorianInput = mode == "RadioButton1" || mode == "RadioButton3";
        const QStringList inputs = gregorianInput ? QStringList{"Edit1", "Edit2", "Edit3"}
                                                  : QStringList{"Edit4", "Edit5", "Edit6"};
        const QStringList outputs = gregorianInput ? QStringList{"Edit4", "Edit5", "Edit6"}
                                                   : QStringList{"Edit1", "Edit2", "Edit3"};
        // Leave something in the result and name fields, to see that a failed run empties them.
        for (const QString& name : outputs)
            field(qPrintable(name))->setText(QStringLiteral("stale"));
        for (int i = 7; i <= 12; ++i)
            editField(i)->setText(QStringLiteral("stale"));

        // What the input fields hold after typing, which differs from the keys sent in a Persian
        // mode. Comparing with this and not with the keys is what shows that "=" leaves the input
        // alone, leading zeros included.
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            QLineEdit* edit = field(qPrintable(inputs[i]));
            QTest::keyClicks(edit, typed[i]);
            shown << edit->text();
        }

        const ShownDialog dialog = pressEquals();
        // A dialog has to come up exactly when the row has a message, so an unexpected refusal
        // fails as surely as a missing one.
        QCOMPARE(dialog.shown, !message.isEmpty());
        if (dialog.shown) {
            QCOMPARE(dialog.text, message);
            // Over the window, as its own: centred on it, with no taskbar entry of its own.
            // (What the box is: ErrorBox's suite.)
            QCOMPARE(dialog.owner, form.get());
        }
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(field(qPrintable(outputs[i]))->text(), result[i]);
            QCOMPARE(field(qPrintable(inputs[i]))->text(), shown[i]); // never rewritten
        }
        for (int i = 0; i < 6; ++i)
            QCOMPARE(editField(7 + i)->text(), names[i]);
    }

    void everyNameComesFromItsTable() {
        // 1 Farvardin .. 1 Esfand 1400 fall in all twelve Gregorian months and on all seven
        // weekdays.
        const std::array<std::chrono::year_month_day, 12> gregorian = {
            2021y / 3 / 21,  2021y / 4 / 21,  2021y / 5 / 22, 2021y / 6 / 22,
            2021y / 7 / 23,  2021y / 8 / 23,  2021y / 9 / 23, 2021y / 10 / 23,
            2021y / 11 / 22, 2021y / 12 / 22, 2022y / 1 / 21, 2022y / 2 / 20};
        select("RadioButton2");
        for (int month = 1; month <= 12; ++month) {
            // "=" leaves the typed date in place, so without this the next month's digits would be
            // added to the last one's.
            for (int i = 4; i <= 6; ++i)
                editField(i)->clear();
            QTest::keyClicks(field("Edit4"), "1400");
            QTest::keyClicks(field("Edit5"), QString::number(month));
            QTest::keyClicks(field("Edit6"), "1");
            QVERIFY(!pressEquals().shown);

            const auto date = gregorian[static_cast<std::size_t>(month - 1)];
            // The weekday is worked out by the standard library from the Gregorian date, apart
            // from the program's own conversion. c_encoding() counts from 0 for Sunday to 6 for
            // Saturday, the order of the expected weekday tables.
            const auto weekDay = std::chrono::weekday(std::chrono::sys_days(date)).c_encoding();
            // chrono counts months from 1 and the tables from 0, so March, 3, is entry 2.
            const auto gregorianMonth = unsigned(date.month()) - 1;
            const auto solarHijriMonth = static_cast<std::size_t>(month - 1);
            // This list and the list of field names below run in parallel: an entry added to one
            // needs its partner at the same place in the other.
            const QStringList shown = {QString::number(int(date.year())),
                                       QString::number(unsigned(date.month())),
                                       QString::number(unsigned(date.day())),
                                       ToQString(expected::WeekDaysEn[weekDay]),
                                       ToQString(expected::WeekDaysFa[weekDay]),
                                       ToQString(expected::GregorianMonthsEn[gregorianMonth]),
                                       ToQString(expected::SolarHijriMonthsFa[solarHijriMonth]),
                                       ToQString(expected::GregorianMonthsFa[gregorianMonth]),
                                       ToQString(expected::SolarHijriMonthsEn[solarHijriMonth])};
            const QStringList fields = {"Edit1", "Edit2",  "Edit3",  "Edit7", "Edit8",
                                        "Edit9", "Edit10", "Edit11", "Edit12"};
            for (qsizetype i = 0; i < fields.size(); ++i)
                QVERIFY2(field(qPrintable(fields[i]))->text() == shown[i],
                         qPrintable(
                             QStringLiteral("1400-%1-1, %2: %3, not %4")
                                 .arg(month)
                                 .arg(fields[i], field(qPrintable(fields[i]))->text(), shown[i])));
        }
    }

    void pastedTextIsReadAsTheDigitModeSays_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("converts");
        QTest::newRow("Persian digits in a Latin mode fail") << "RadioButton2" << false;
        QTest::newRow("Persian digits in a Persian mode convert") << "RadioButton4" << true;
    }

    void pastedTextIsReadAsTheDigitModeSays() {
        QFETCH(QString, mode);
        QFETCH(bool, converts);
        select(qPrintable(mode));
        // The year and the month use the Persian block from U+06F0 and the day the Arabic-Indic
        // block from U+0660, where U+0661 is 1. A Persian mode has to read both.
        const QStringList pasted = {P("1400"), P("1"), QString::fromUtf16(u"\u0661")};
        for (int i = 0; i < 3; ++i) {
            QLineEdit* edit = editField(4 + i);
            QApplication::clipboard()->setText(pasted[i]);
            edit->setFocus();
            // Shift+Insert is the key that pastes here; Ctrl+V is discarded by the key filter.
            // Pasted text does not pass the filter for single keys, so the field holds it
            // unchanged and it is left to "=" to judge it.
            QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(edit->text(), pasted[i]);
        }
        const ShownDialog dialog = pressEquals();
        QCOMPARE(dialog.shown, !converts);
        // A refused date leaves the result column empty, while an accepted one shows 2021 in
        // Persian digits, as the mode asks.
        QCOMPARE(field("Edit1")->text(), converts ? P("2021") : QString());
        QCOMPARE(field("Edit4")->text(), pasted[0]);
    }

    void hostilePastedTextEndsInAMessageOrTheRightDate_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("year");    // pasted into the year field; month 3, day 21
        QTest::addColumn<QString>("message"); // start of the dialog's text, or empty
        QTest::addColumn<QString>("solarHijriYear");

        const QString integer = ToQString(expected::IntegerMessage);
        // 1 << 20 is 1048576 digits. Even the part that the field keeps is far beyond what an
        // integer can hold, so the ordinary number message is expected.
        QTest::newRow("1 MB of digits")
            << "RadioButton1" << QString(1 << 20, QChar(u'1')) << integer << "";
        QTest::newRow("right-to-left mark")
            << "RadioButton1" << QString::fromUtf16(u"\u200F2021") << integer << "";
        QTest::newRow("zero-width joiner")
            << "RadioButton1" << QString::fromUtf16(u"20\u200D21") << integer << "";
        QTest::newRow("lone surrogate")
            << "RadioButton1" << QString(QChar(0xD800)) + "2021" << integer << "";
        // The length 5 is given because a string without one would end at the NUL and come out as
        // "20", which would test something else.
        QTest::newRow("NUL") << "RadioButton1" << QString::fromUtf16(u"20\u000021", 5) << integer
                             << "";
        QTest::newRow("leading blank") << "RadioButton1"
                                       << " 2021" << integer << "";
        // 0x7E5 is 2021 in hexadecimal, so a reader that accepted the prefix would find a valid
        // year. The exponent row works the same way: 2e3 would be 2000.
        QTest::newRow("hexadecimal") << "RadioButton1"
                                     << "0x7E5" << integer << "";
        QTest::newRow("exponent") << "RadioButton1"
                                  << "2e3" << integer << "";
        QTest::newRow("just past 32 bits") << "RadioButton1"
                                           << "2147483648" << integer << "";
        // A leading plus is part of a valid integer, so this row converts like plain 2021. A sign
        // alone is therefore no reason for refusal.
        QTest::newRow("plus sign reads as a number") << "RadioButton1"
                                                     << "+2021"
                                                     << ""
                                                     << "1400";
        // This text is a valid integer, so it gets past the number check and is stopped by the
        // check on the year, which has a different message.
        QTest::newRow("minus zero is year 0") << "RadioButton1"
                                              << "-0" << ToQString(expected::YearMessage) << "";
        // The four digits alternate between the two blocks, 2 and 2 from U+06F0 and 0 and 1 from
        // U+0660, and together read 2021, the same day as in the Latin rows.
        QTest::newRow("both Persian digit blocks in a Persian mode")
            << "RadioButton3" << QString::fromUtf16(u"\u06F2\u0660\u06F2\u0661") << "" << P("1400");
    }

    void hostilePastedTextEndsInAMessageOrTheRightDate() {
        QFETCH(QString, mode);
        QFETCH(QString, year);
        QFETCH(QString, message);
        QFETCH(QString, solarHijriYear);
        select(qPrintable(mode));
        QLineEdit* yearField = field("Edit1");
        QApplication::clipboard()->setText(year);
        QTest::keyClick(yearField, Qt::Key_Insert, Qt::ShiftModifier);
        // What the user pasted, as far as the field holds it (a Qt edit keeps 32767 characters).
        QCOMPARE(yearField->text(), year.left(yearField->maxLength()));
        // Kept after the paste, since the field may have cut the text. This shorter form is what
        // must still be there after "=".
        const QString typed = yearField->text();
        QTest::keyClicks(field("Edit2"), "3");
        QTest::keyClicks(field("Edit3"), "21");

        const ShownDialog dialog = pressEquals();
        QCOMPARE(dialog.shown, !message.isEmpty());
        if (dialog.shown)
            QCOMPARE(dialog.text, message);
        QCOMPARE(field("Edit4")->text(), solarHijriYear);
        QCOMPARE(yearField->text(), typed);
    }

    // ---- Modes ---------------------------------------------------------------------------

    void droppedTextChangesNoDateField() {
        // Declared before the events, which hold a pointer to it and do not own it.
        QMimeData dragged;
        dragged.setText(QStringLiteral("1400"));
        // Covers both columns, so in the first mode that is three editable and three read-only
        // fields.
        for (int number = 1; number <= 6; ++number) {
            QLineEdit* edit = editField(number);
            const QPointF centre = edit->rect().center();
            QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction | Qt::MoveAction, &dragged,
                                  Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QVERIFY2(!enter.isAccepted(), qPrintable(edit->objectName()));
            // Real drag and drop would send no drop after a refused enter. It is sent all the
            // same, to see that the field takes no text even then.
            QDropEvent drop(centre, Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            QCOMPARE(edit->text(), QString());
        }
    }

    void switchingModesRewritesDigitsAndSwapsTheGroups() {
        QTest::keyClicks(field("Edit1"), "2021");
        QTest::keyClicks(field("Edit2"), "3");
        QTest::keyClicks(field("Edit3"), "21");
        QCOMPARE(pressEquals().shown, false);
        QCOMPARE(field("Edit4")->text(), QStringLiteral("1400"));

        // Changes both the calendar that is typed and the digits. The two dates stay where they
        // are and only their digits are rewritten, while the names are cleared.
        select("RadioButton4");
        QCOMPARE(field("Edit1")->text(), P("2021"));
        QCOMPARE(field("Edit4")->text(), P("1400"));
        for (int i = 7; i <= 12; ++i)
            QVERIFY(editField(i)->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), field("Edit4"));
        for (int i = 1; i <= 6; ++i) {
            const QLineEdit* edit = editField(i);
            QCOMPARE(edit->isReadOnly(), i <= 3);
            QCOMPARE(edit->palette().color(QPalette::Base),
                     i <= 3 ? buttonFace() : QColor(Qt::white));
        }

        // Arabic-Indic digits that were pasted become Latin too.
        field("Edit5")->setText(QString::fromUtf16(u"\u0661\u0663\u0669\u0669"));
        select("RadioButton1");
        QCOMPARE(field("Edit1")->text(), QStringLiteral("2021"));
        QCOMPARE(field("Edit5")->text(), QStringLiteral("1399"));
        QCOMPARE(QApplication::focusWidget(), field("Edit1"));
        QVERIFY(!field("Edit1")->isReadOnly());
        QVERIFY(field("Edit4")->isReadOnly());
        // Checked last, since it types over the dates compared above.
        QCOMPARE(shownMode(), ShownMode::GregorianLatin);
        select("RadioButton4");
        QCOMPARE(shownMode(), ShownMode::SolarHijriPersian);
    }

    void selectingTheCurrentModeAgainChangesNothing() {
        // A mark in a name field: a real switch of mode empties the names, so if the text is still
        // there, no switch was run.
        field("Edit7")->setText(QStringLiteral("Sunday"));
        select("RadioButton1");
        QCOMPARE(field("Edit7")->text(), QStringLiteral("Sunday"));
    }

    // ---- The key filter ------------------------------------------------------------------

    void keyFilterLetsThroughDigitsDotAndBackspace_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        QTest::newRow("digits") << "RadioButton1"
                                << "Edit1"
                                << "2021"
                                << "2021";
        QTest::newRow("letters, minus, space") << "RadioButton1"
                                               << "Edit1"
                                               << "1a- b2"
                                               << "12";
        // The filter looks at single characters and not at the number they form, so "1.5" gets in.
        // Whether the text is a usable number is decided at "=", where "1." is refused.
        QTest::newRow("dot") << "RadioButton1"
                             << "Edit2"
                             << "1.5"
                             << "1.5";
        QTest::newRow("Persian mode shapes digits") << "RadioButton3"
                                                    << "Edit3"
                                                    << "7" << P("7");
        QTest::newRow("read-only field takes nothing") << "RadioButton1"
                                                       << "Edit4"
                                                       << "7"
                                                       << "";
        QTest::newRow("Solar Hijri field in its mode") << "RadioButton2"
                                                       << "Edit6"
                                                       << "29"
                                                       << "29";
    }

    void keyFilterLetsThroughDigitsDotAndBackspace() {
        QFETCH(QString, mode);
        QFETCH(QString, fieldName);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        select(qPrintable(mode));
        QLineEdit* edit = field(qPrintable(fieldName));
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), expected);
    }

    // Every character a keyboard can send, typed one by one into the mode's editable field: only
    // the ASCII digits (shaped in a Persian-digit mode) and "." (always as typed) get in.
    void keyFilterOverEveryKindOfCharacter_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<bool>("persian");
        QTest::newRow("Gregorian, Latin digits") << "RadioButton1"
                                                 << "Edit1" << false;
        QTest::newRow("Solar Hijri, Latin digits") << "RadioButton2"
                                                   << "Edit4" << false;
        QTest::newRow("Gregorian, Persian digits") << "RadioButton3"
                                                   << "Edit1" << true;
        QTest::newRow("Solar Hijri, Persian digits") << "RadioButton4"
                                                     << "Edit4" << true;
    }

    void keyFilterOverEveryKindOfCharacter() {
        QFETCH(QString, mode);
        QFETCH(QString, fieldName);
        QFETCH(bool, persian);
        select(qPrintable(mode));
        QLineEdit* edit = field(qPrintable(fieldName));

        // 95 printable ASCII characters, two sets of ten digits, 28 from the list of letters and
        // marks, and 30 control characters make 173 in all.
        QList<char16_t> typed;
        for (char16_t c = 0x20; c <= 0x7E; ++c) // ASCII printables
            typed << c;
        for (char16_t c = 0x06F0; c <= 0x06F9; ++c) // Persian digits
            typed << c;
        for (char16_t c = 0x0660; c <= 0x0669; ++c) // Arabic-Indic digits
            typed << c;
        // Persian letters, from alef to farsi yeh, with the Arabic kaf and yeh and the ZWNJ.
        for (char16_t c :
             {u'\u0627', u'\u0628', u'\u067E', u'\u062A', u'\u062C', u'\u0686', u'\u062E',
              u'\u062F', u'\u0631', u'\u0698', u'\u0633', u'\u0634', u'\u0639', u'\u0641',
              u'\u0642', u'\u06A9', u'\u06AF', u'\u0644', u'\u0645', u'\u0646', u'\u0648',
              u'\u0647', u'\u06CC', u'\u0643', u'\u064A', u'\u200C', u'\u060C', u'\u066B'})
            typed << c;
        // Backspace, 0x08, is left out because the filter lets it through: it would delete the
        // last accepted character and upset the expected text.
        for (char16_t c = 0x01; c <= 0x1F; ++c) // control characters, backspace aside
            if (c != 0x08)
                typed << c;

        QString expected;
        QStringList wronglyKept;
        for (char16_t c : typed) {
            // The key code is unknown in each case, so the filter has just the event's text to go
            // by, and the result does not depend on a key code chosen here.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(QChar(c)),
                                Qt::NoModifier);
            if (c >= u'0' && c <= u'9')
                expected += persian ? QChar(c - u'0' + 0x06F0) : QChar(c);
            else if (c == u'.')
                expected += QChar(c);
            if (edit->text() != expected)
                wronglyKept << QStringLiteral("U+%1").arg(int(c), 4, 16, QLatin1Char('0'));
            // Puts the field back to what it should hold, so one character wrongly let in is
            // reported once and does not make every later one look wrong. setText() also leaves
            // the cursor at the end, where the next character belongs.
            edit->setText(expected);
        }
        QVERIFY2(wronglyKept.isEmpty(), qPrintable(wronglyKept.join(u' ')));
        // "." is 0x2E and comes before "0" at 0x30, so it was typed first and stands in front. The
        // check also makes sure that the wanted characters did get in.
        QCOMPARE(edit->text(), persian ? P(".0123456789") : QStringLiteral(".0123456789"));
    }

    void keyFilterDiscardsControlCharactersButKeepsEditingKeys() {
        QLineEdit* edit = field("Edit1");
        QTest::keyClicks(edit, "123");
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("12"));

        // In a plain line edit Ctrl+A selects everything and Ctrl+Backspace deletes back to the
        // start of a word. Here both count as control characters and leave the text as it is. The
        // paste further down depends on this too: with "12" selected, it would give "5" and not
        // "125".
        for (const auto& [key, mods] :
             {std::pair{Qt::Key_Return, Qt::NoModifier},
              std::pair{Qt::Key_Enter, Qt::KeypadModifier},
              std::pair{Qt::Key_Escape, Qt::NoModifier}, std::pair{Qt::Key_A, Qt::ControlModifier},
              std::pair{Qt::Key_Backspace, Qt::ControlModifier}}) {
            QTest::keyClick(edit, key, mods);
            QCOMPARE(edit->text(), QStringLiteral("12"));
        }

        // Ctrl+V is a control character here, as in a Windows edit; Shift+Insert pastes.
        QApplication::clipboard()->setText(QStringLiteral("5"));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QTest::keyClick(edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit->text(), QStringLiteral("125"));

        // The steps build on each other: Home and Delete take the 1 from "125", then End and Left
        // put the cursor between 2 and 5, where the typed 0 makes "205".
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), QStringLiteral("25"));
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClicks(edit, "0");
        QCOMPARE(edit->text(), QStringLiteral("205"));

        // Tab moves on and leaves the next field's text unselected.
        field("Edit2")->setText(QStringLiteral("11"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field("Edit2"));
        QVERIFY(!field("Edit2")->hasSelectedText());
    }

    void keyFilterDiscardsDigitsOfOtherScripts() {
        // A Persian mode is the harder case: the character is the very one the field would show
        // for the key "7", yet only ASCII digits are shaped and let in.
        select("RadioButton3");
        QLineEdit* edit = field("Edit1");
        // The "7" key of a Persian keyboard layout.
        QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(0x06F7), P("7"),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Click, edit, static_cast<Qt::Key>(0x0667),
                            QString::fromUtf16(u"\u0667"), Qt::NoModifier);
        QCOMPARE(edit->text(), QString());
    }

    // ---- What a screen reader hears ---------------------------------------------------------

    // Each field has a name that says what it holds and, where it has one, its calendar, in
    // English, and no label: a screen reader speaks a label in place of the name (Orca 43) or
    // beside it (Orca 48), and the row labels are shared by both calendars ("Year") or Persian
    // ("سال"), which an English voice spells out.
    void screenReaderHearsWhatEachControlIs() {
        // Qt keeps the accessible interfaces and owns them, so none is deleted here.
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(field<QPushButton>("Button1"));
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("="));
        // The button's name is only its sign, so the description has to say what it does.
        QVERIFY2(button->text(QAccessible::Description).contains(QLatin1String("Convert")),
                 qPrintable(button->text(QAccessible::Description)));

        const std::array<std::pair<const char*, const char*>, 12> fields = {{
            {"Edit1", "Gregorian year"},
            {"Edit2", "Gregorian month"},
            {"Edit3", "Gregorian day"},
            {"Edit4", "Solar Hijri year"},
            {"Edit5", "Solar Hijri month"},
            {"Edit6", "Solar Hijri day"},
            {"Edit7", "Weekday name, English"},
            {"Edit8", "Weekday name, Persian"},
            {"Edit9", "Gregorian month name, English"},
            {"Edit10", "Solar Hijri month name, Persian"},
            {"Edit11", "Gregorian month name, Persian"},
            {"Edit12", "Solar Hijri month name, English"},
        }};
        for (const auto& [fieldName, name] : fields) {
            QAccessibleInterface* edit = QAccessible::queryAccessibleInterface(field(fieldName));
            QCOMPARE(edit->role(), QAccessible::EditableText);
            QCOMPARE(edit->text(QAccessible::Name), QString::fromLatin1(name));
            QVERIFY2(edit->relations(QAccessible::Label).isEmpty(), fieldName);
        }

        // The modes, the Persian-labelled pair included, are named in English with their digits.
        const std::array<std::pair<const char*, const char*>, 4> modes = {{
            {"RadioButton1", "Gregorian To Solar-Hijri, Latin digits"},
            {"RadioButton2", "Solar-Hijri To Gregorian, Latin digits"},
            {"RadioButton3", "Gregorian To Solar-Hijri, Persian digits"},
            {"RadioButton4", "Solar-Hijri To Gregorian, Persian digits"},
        }};
        for (const auto& [radio, name] : modes)
            QCOMPARE(QAccessible::queryAccessibleInterface(field<QRadioButton>(radio))
                         ->text(QAccessible::Name),
                     QString::fromLatin1(name));
    }

    // After "=", a screen reader hears the result without the user moving: a notification
    // appears with the other calendar's date and the weekday, in one sentence, in Latin digits
    // for the English voice. A refused date shows its dialog and no notice.
    void eachResultIsSpokenInOneSentence_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("typed");
        // The sentence is expected in Latin digits in the Persian modes too. An empty text means
        // that the date is refused, so the test expects a dialog and no notice.
        QTest::addColumn<QString>("spoken");
        QTest::newRow("Gregorian to Solar Hijri")
            << "RadioButton1" << QStringList{"2021", "3", "21"} << "1 Farvardin 1400, Sunday";
        QTest::newRow("Solar Hijri to Gregorian")
            << "RadioButton2" << QStringList{"1406", "12", "29"} << "19 March 2028, Sunday";
        QTest::newRow("Persian digits")
            << "RadioButton3" << QStringList{"1925", "3", "21"} << "1 Farvardin 1304, Saturday";
        QTest::newRow("Persian digits, to Gregorian")
            << "RadioButton4" << QStringList{"1399", "12", "30"} << "20 March 2021, Saturday";
        QTest::newRow("refused") << "RadioButton1" << QStringList{"2021", "13", "1"} << "";
    }

    void eachResultIsSpokenInOneSentence() {
        QFETCH(QString, mode);
        QFETCH(QStringList, typed);
        QFETCH(QString, spoken);
        select(qPrintable(mode));
        // The column that takes typing.
        const int first = editField(1)->isReadOnly() ? 4 : 1;
        for (int i = 0; i < 3; ++i) {
            editField(first + i)->clear();
            QTest::keyClicks(editField(first + i), typed.at(i));
        }
        // The mode chosen above has been told by now, wherever it is told later.
        test::DrainEvents();
        // Created only after the pending events have run, so that the notice for the mode chosen
        // above is not counted as one for the result.
        ScreenReaderEvents events(form.get());
        const ShownDialog dialog = pressEquals();
        QCOMPARE(dialog.shown, spoken.isEmpty());
        // Whatever was to be told by now has been: the system's notification comes once the
        // click is handled.
        test::DrainEvents();
        // Comparing the whole list also catches a result that is told twice.
        QCOMPARE(events.notices(), spoken.isEmpty() ? QStringList{} : QStringList{spoken});
    }

    // A mode chosen from the keyboard is heard with the field that takes the focus: through
    // AT-SPI its name first, as the notice appears; through UI Automation after the field, whose
    // focus would otherwise cut the notification short.
    void aNewModeIsHeardWithTheFieldThatTakesTheFocus() {
        // Reached from the keyboard: the selected mode is the group's Tab stop.
        for (int hop = 0;
             hop < 16 && QApplication::focusWidget() != field<QRadioButton>("RadioButton1"); ++hop)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ScreenReaderEvents events(form.get());
        // One step down from RadioButton1 selects RadioButton2, and the window then moves the
        // focus to the Solar Hijri year. One key press therefore gives both a notice and a focus
        // change, and their order is what is checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        test::DrainEvents();
        QCOMPARE(events.notices(), QStringList{"Solar-Hijri To Gregorian, Latin digits"});
        const QString notice = QStringLiteral("notice Solar-Hijri To Gregorian, Latin digits");
        const QString focus = QStringLiteral("focus Solar Hijri year");
        QCOMPARE(events.sequence(), test::NoticeRecorder::toldByAppearing()
                                        ? (QStringList{notice, focus})
                                        : (QStringList{focus, notice}));
    }

    // ---- Colours ---------------------------------------------------------------------------

    // Every field's text reads on its face, under the light default and after the desktop
    // switches to dark colours while the program runs; the faces stay white and the button face.
    void fieldTextReadsOnItsFaceUnderEveryPalette() {
        // The palette belongs to the application, so the first one is kept here and set again at
        // the end; the tests that follow would otherwise run in dark colours.
        const QPalette original = QApplication::palette();
        const QPalette dark = test::DarkPalette(original);

        // In this mode Edit4 to Edit6 are the white, editable fields, which the check on the faces
        // below counts on.
        select("RadioButton2");
        for (const QPalette& palette : {original, dark}) {
            QApplication::setPalette(palette);
            // The window hears of it through its event loop.
            QTRY_COMPARE(form->palette().color(QPalette::Button), palette.color(QPalette::Button));
            for (int i = 1; i <= 12; ++i) {
                const QPalette shown = editField(i)->palette();
                const QColor face = shown.color(QPalette::Base);
                const bool editable = i >= 4 && i <= 6;
                QCOMPARE(face, editable ? QColor(Qt::white) : palette.color(QPalette::Button));
                // Text and face are both taken from the field's own palette. The editable faces
                // stay white while the desktop turns dark, so a text colour simply taken over from
                // a dark palette would be light on white and fail.
                const double contrast = ContrastRatio(face, shown.color(QPalette::Text));
                QVERIFY2(contrast >= 4.5,
                         qPrintable(QStringLiteral("Edit%1: %2:1 (%3 on %4)")
                                        .arg(i)
                                        .arg(contrast)
                                        .arg(shown.color(QPalette::Text).name(), face.name())));
            }
        }
        QApplication::setPalette(original);
        // Waits until the window has the first palette again, as the change reaches it through the
        // event loop.
        QTRY_COMPARE(form->palette().color(QPalette::Button), original.color(QPalette::Button));
    }

    // ---- Activation and the web link -----------------------------------------------------

    void activationFocusesTheGregorianYearWhateverTheMode() {
        select("RadioButton2");
        QCOMPARE(QApplication::focusWidget(), field("Edit4"));

        // A second window takes the activation away, so that the form is activated anew. Its first
        // activation, in init(), came before the mode was changed.
        QWidget other;
        other.show();
        QVERIFY(test::Activate(&other));
        QVERIFY(test::Activate(form.get()));
        QCOMPARE(QApplication::focusWidget(), field("Edit1"));
        // The field is read-only in this mode and still gets the focus, so activation does not
        // follow the mode as a click on a radio button does.
        QVERIFY(field("Edit1")->isReadOnly());
    }

    void f10HAndAOpenTheAboutBox() {
        // F10 walks into the menu bar as Alt does; H opens Help and A its About item.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        // Each step waits for the one before it to take effect: a key sent before the menu bar has
        // the focus, or before the popup is open, would go to the wrong widget.
        QTRY_VERIFY(form->menuBar()->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_H);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_A);
        // The pointer itself is watched: it is set while the About box exists and has to be null
        // again after the box is closed.
        QTRY_VERIFY(AboutForm != nullptr);
        AboutForm->close();
        QTRY_COMPARE(AboutForm, nullptr);
    }

    void webMenuItemHandsTheAddressOverEachTime() {
        test::UrlRecorder recorder;
        const QString title = form->windowTitle();
        // The action's object name is Content1 while its text is &WWW, where the ampersand marks
        // the W as the access key. Look it up by the object name.
        auto* www = form->findChild<QAction*>(QStringLiteral("Content1"));
        QVERIFY(www);
        QCOMPARE(www->text(), QStringLiteral("&WWW"));
        // Triggered twice to see that the address is handed over on each call, the same one both
        // times, and that the window's title is left alone.
        www->trigger();
        www->trigger();

        QCOMPARE(recorder.urls.size(), 2);
        QCOMPARE(recorder.urls.at(0), QUrl(DecodeHiddenText(MainWebAddress)));
        QCOMPARE(recorder.urls.at(1), recorder.urls.at(0));
        QCOMPARE(form->windowTitle(), title);
    }
};

// Makes main(), which calls initMain() and only then creates the application object. The class is
// declared in a source file and uses Q_OBJECT, so moc's output has to be included after it, or the
// program does not link.
QTEST_MAIN(ConverterWindowTest)
#include "Unit1Test.moc"
