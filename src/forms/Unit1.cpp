#include "Unit1.h"

#include "AboutU.h"
#include "CalendarNames.h"
#include "Colours.h"
#include "ConvertError.h"
#include "DateInput.h"
#include "Digits.h"
#include "ErrorBox.h"
#include "Fonts.h"
#include "GregorianDate.h"
#include "IdentityTexts.h"
#include "Platform.h"
#include "QtText.h"
#include "RadioGroup.h"
#include "SolarHijri.h"
#include "SpokenNotice.h"
#include "WebLink.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QStatusBar>
#include <QStyleOptionFrame>
#include <QWindow>

#include <array>
#include <functional>

namespace zelvato {

namespace {

// A field's face and the text on it, together: a face set alone keeps the desktop's text colour,
// which a dark colour scheme makes light.
void SetFieldColours(QLineEdit* field, const QColor& face, const QColor& text) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, face);
    palette.setColor(QPalette::Text, text);
    field->setPalette(palette);
}

bool IsEnterKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

// The result as a screen reader says it: "1 Farvardin 1400, Sunday". Latin digits whatever the
// mode: they are read out in the English voice.
QString SpokenResult(std::int32_t year, std::u16string_view monthName, std::int32_t day,
                     std::u16string_view weekday) {
    return QStringLiteral("%1 %2 %3, %4")
        .arg(day)
        .arg(ToQString(monthName))
        .arg(year)
        .arg(ToQString(weekday));
}

} // namespace

// One row of the mode table: what each radio button selects.
struct TForm1::Mode {
    bool persianDigits;
    bool fromGregorian; // direction: Gregorian to Solar Hijri when true
};

namespace {

// The six date fields, Gregorian then Solar Hijri.
std::array<LineEdit*, 6> DateFieldsOf(const std::array<LineEdit*, 3>& gregorian,
                                      const std::array<LineEdit*, 3>& solarHijri) {
    return {gregorian[0], gregorian[1], gregorian[2], solarHijri[0], solarHijri[1], solarHijri[2]};
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    // The window font first, so that the controls are laid out once in it, not again after.
    setFont(TahomaFont(kWindowFontPixels));
    setupUi(this);
    SetUpFrame();
    SetUpFonts();
    SetUpStatusBar();
    InstallKeyFilters();
    SetUpAccessibility();
    ConnectHandlers();
    FormCreate();
    CenterOnScreen(this);
}

void TForm1::SetUpFrame() {
    // A fixed single border with a minimize box and no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The client area is 425 x 337 below the menu bar, status bar included.
    ClientArea->setFixedSize(kClientSize.width(), kClientSize.height() - kStatusBarHeight);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm1::SetUpFonts() {
    for (QLabel* label : {Label1, Label2, Label3, Label10, Label6, Label9})
        label->setFont(TahomaFont(kLabelFontPixels));
    // The Persian row labels start at their left edge; room there for a letter's tail.
    for (QLabel* label : {Label10, Label6, Label9})
        label->setContentsMargins(LeftInkOverhang(label->font(), label->text()), 0, 0, 0);
    Button1->setFont(TahomaFont(kButtonFontPixels));
    for (LineEdit* edit : DateFieldsOf(GregorianFields(), SolarHijriFields()))
        edit->setFont(TahomaFont(kFieldFontPixels));
    for (LineEdit* edit : NameFields())
        edit->setFont(TahomaFont(kFieldFontPixels));
}

void TForm1::SetUpStatusBar() {
    statusPanel1_ = new QLabel(StatusBar1);
    statusPanel1_->setObjectName(QStringLiteral("StatusPanel1"));
    statusPanel2_ = new QLabel(StatusBar1);
    statusPanel2_->setObjectName(QStringLiteral("StatusPanel2"));
    for (QLabel* panel : {statusPanel1_, statusPanel2_})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The last panel takes what is left and never widens the window.
    statusPanel2_->setMinimumWidth(50);
    statusPanel2_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar1->addWidget(statusPanel1_);
    StatusBar1->addWidget(statusPanel2_, 1);
    // Not one of the panels: it takes no room.
    notice_ = new SpokenNotice(StatusBar1);
    notice_->setObjectName(QStringLiteral("ScreenReaderNotice"));
}

void TForm1::InstallKeyFilters() {
    // Characters typed into a date field go through the key filter, read-only or not. Digits
    // come from the keyboard layout, not from an input method, so they reach the filter too.
    for (LineEdit* edit : DateFieldsOf(GregorianFields(), SolarHijriFields())) {
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setKeyPressHandler([this, edit](QChar& key) { DateFieldKeyPress(edit, key); });
    }
}

void TForm1::SetUpAccessibility() {
    // The bevels are drawing alone, and no screen reader user should land on them, as each
    // would be an element of its own, unnamed (Qt puts every element in UI Automation's control
    // view). Hidden, they are out of UI Automation's tree and not showing to AT-SPI; the client
    // area draws them (eventFilter).
    for (QFrame* bevel : {Bevel1, Bevel2})
        bevel->hide();
    ClientArea->installEventFilter(this);
    // Each field is heard by its own name, which says the calendar, and by nothing else: the row
    // labels beside them label no field. Orca 43 speaks a field's label in place of its name and
    // Orca 48 beside it ("Weekday Weekday name, English"), and the row labels are shared by both
    // calendars ("Year") or Persian ("سال").

    // The right-hand pair is labelled in Persian, which an English voice spells out letter by
    // letter; each name says the direction and the digits in English.
    RadioButton1->setAccessibleName(QStringLiteral("Gregorian To Solar-Hijri, Latin digits"));
    RadioButton2->setAccessibleName(QStringLiteral("Solar-Hijri To Gregorian, Latin digits"));
    RadioButton3->setAccessibleName(QStringLiteral("Gregorian To Solar-Hijri, Persian digits"));
    RadioButton4->setAccessibleName(QStringLiteral("Solar-Hijri To Gregorian, Persian digits"));
    Button1->setAccessibleDescription(
        QStringLiteral("Converts the date typed on one side to the other calendar"));
}

void TForm1::ConnectHandlers() {
    // Enter on "=" converts, as Space does.
    Button1->installEventFilter(this);
    // The radio buttons are one group to the keyboard, in the order of the modes.
    const auto group = RadioButtons();
    new RadioGroup({group.begin(), group.end()}, this);

    connect(Button1, &QPushButton::clicked, this, [this] {
        if (button1Command_)
            std::invoke(button1Command_, this, Button1);
    });
    const std::array<std::pair<QRadioButton*, void (TForm1::*)()>, 4> radios = {{
        {RadioButton1, &TForm1::RadioButton1Click},
        {RadioButton2, &TForm1::RadioButton2Click},
        {RadioButton3, &TForm1::RadioButton3Click},
        {RadioButton4, &TForm1::RadioButton4Click},
    }};
    for (const auto& [radio, handler] : radios) {
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool checked) {
            if (checked)
                std::invoke(handler, this);
        });
    }
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        // A menu popup takes the keyboard while it is open but is no window of its own to the
        // user: closing it is not a hand-back.
        if (window && window != windowHandle() && window->type() != Qt::Popup &&
            window->type() != Qt::ToolTip)
            ownWindowHadActivation_ = true;
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && now->window() == this && now != menuBar())
            lastFocusedControl_ = now;
    });
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, &TForm1::EnterMenuBar);
    connect(Content1, &QAction::triggered, this, &TForm1::Content1Click);
    connect(About2, &QAction::triggered, this, &TForm1::About2Click);
}

void TForm1::FormCreate() {
    setWindowTitle(DecodeHiddenText(MainCaption));

    const QString status1 = DecodeHiddenText(StatusPanel1);
    const QFontMetrics metrics(font());
    statusPanel1_->setFixedWidth(
        metrics.horizontalAdvance(QLatin1Char('W') + status1 + QLatin1Char('W')));
    statusPanel1_->setText(status1);

    statusPanel2_->setText(DecodeHiddenText(StatusPanel2));

    SetEditable(GregorianFields(), true);
    SetEditable(SolarHijriFields(), false);
    ColourFields();

    // The window opens in the mode of the first radio button.
    PersianDigits = false;
    BindButton1(&TForm1::Gregorian_To_SolarHijri);
}

void TForm1::SetEditable(const DateFields& fields, bool editable) {
    for (LineEdit* edit : fields)
        edit->setReadOnly(!editable);
}

void TForm1::ColourFields() {
    // An editable field is white; a read-only one (a result group, the names) takes the button
    // face. The text on each is the desktop's own text colour for that face where it reads
    // there, else black or white.
    const QColor white(Qt::white);
    const QColor editableText = ReadableTextOn(white, palette().color(QPalette::Text));
    const QColor buttonFace = palette().color(QPalette::Button);
    const QColor resultText = ReadableTextOn(buttonFace, palette().color(QPalette::ButtonText));
    for (const auto& group : {DateFieldsOf(GregorianFields(), SolarHijriFields()), NameFields()})
        for (LineEdit* edit : group) {
            if (edit->isReadOnly())
                SetFieldColours(edit, buttonFace, resultText);
            else
                SetFieldColours(edit, white, editableText);
        }
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The desktop's colours changed while the program runs: the faces follow its button face.
    if (event->type() == QEvent::PaletteChange && button1Command_)
        ColourFields();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ClientArea && event->type() == QEvent::Paint) {
        // The hidden bevels, under the controls, drawn as a shown frame draws itself.
        QPainter painter(ClientArea);
        for (const QFrame* bevel : {Bevel1, Bevel2}) {
            QStyleOptionFrame frame;
            frame.initFrom(bevel);
            frame.rect = bevel->geometry();
            frame.frameShape = bevel->frameShape();
            frame.lineWidth = bevel->lineWidth();
            frame.midLineWidth = bevel->midLineWidth();
            frame.state |= bevel->frameShadow() == QFrame::Sunken ? QStyle::State_Sunken
                                                                  : QStyle::State_Raised;
            bevel->style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, bevel);
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == Button1 && IsEnterKey(key)) {
            if (!key->isAutoRepeat())
                Button1->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

std::array<QRadioButton*, 4> TForm1::RadioButtons() const {
    return {RadioButton1, RadioButton2, RadioButton3, RadioButton4};
}

bool TForm1::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        // The window becomes the program's active window when it first comes up and when one
        // of the program's own windows (the about box, the error dialog) hands activation back.
        // Coming back from another program is neither: the focus stays where the user left it.
        if (!activatedBefore_ || ownWindowHadActivation_)
            FormActivate();
        else
            RestoreFocus();
        activatedBefore_ = true;
        ownWindowHadActivation_ = false;
    }
    return handled;
}

void TForm1::RestoreFocus() {
    // Leaving while the menu bar had the keyboard leaves it the window's focus widget, and Qt
    // would give it the focus back: digits typed then would go nowhere.
    QWidget* focus = focusWidget();
    if ((!focus || focus == menuBar()) && lastFocusedControl_)
        lastFocusedControl_->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::EnterMenuBar() {
    // The menu bar enters its keyboard mode on an Alt press and release that nothing else took;
    // F10 hands it exactly that, once the F10 press itself has been dealt with.
    QMetaObject::invokeMethod(
        this,
        [this] {
            QWidget* target = QApplication::focusWidget();
            if (!target)
                target = this;
            QKeyEvent altPress(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
            QCoreApplication::sendEvent(target, &altPress);
            QKeyEvent altRelease(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &altRelease);
        },
        Qt::QueuedConnection);
}

void TForm1::FormActivate() {
    // Whatever the mode, the window comes back with the Gregorian year field focused.
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::Content1Click() {
    OpenWebPage(this, MainWebAddress);
}

void TForm1::About2Click() {
    // A new box each time; it registers itself as AboutForm and frees itself when closed.
    auto* box = new TAboutForm(this);
    box->show();
}

// ---- Modes -----------------------------------------------------------------------------------

void TForm1::RadioButton1Click() {
    SwitchMode({.persianDigits = false, .fromGregorian = true});
}
void TForm1::RadioButton2Click() {
    SwitchMode({.persianDigits = false, .fromGregorian = false});
}
void TForm1::RadioButton3Click() {
    SwitchMode({.persianDigits = true, .fromGregorian = true});
}
void TForm1::RadioButton4Click() {
    SwitchMode({.persianDigits = true, .fromGregorian = false});
}

void TForm1::SwitchMode(const Mode& mode) {
    // A field is written only where its digits change: a screen reader speaks a rewritten
    // value again (Orca 48), though the user sees the same.
    for (LineEdit* edit : DateFieldsOf(GregorianFields(), SolarHijriFields())) {
        const QString text = edit->text();
        const QString shown =
            ToQString(mode.persianDigits ? ToPersianDigits(View(text)) : ToLatinDigits(View(text)));
        if (shown != text)
            edit->setText(shown);
    }
    for (LineEdit* edit : NameFields())
        edit->clear();
    PersianDigits = mode.persianDigits;
    BindButton1(mode.fromGregorian ? &TForm1::Gregorian_To_SolarHijri
                                   : &TForm1::SolarHijri_To_Gregorian);
    // The fields are what the mode makes them before the focus reaches one, so that a screen
    // reader reads the field once, as it stays.
    SetEditable(GregorianFields(), mode.fromGregorian);
    SetEditable(SolarHijriFields(), !mode.fromGregorian);
    ColourFields();

    // A screen reader hears the new mode as well as the field that takes the focus; moving the
    // focus alone would name only the field.
    for (QRadioButton* radio : RadioButtons())
        if (radio->isChecked())
            notice_->say(radio->accessibleName(), Announcement::NewState);
    (mode.fromGregorian ? Edit1 : Edit4)->setFocus(Qt::OtherFocusReason);
}

void TForm1::BindButton1(Command command) {
    button1Command_ = command;
}

void TForm1::DateFieldKeyPress(QObject* Sender, QChar& Key) {
    Q_UNUSED(Sender);
    const char16_t c = Key.unicode();
    const bool digit = c >= u'0' && c <= u'9';
    if (!digit && c != u'\b' && c != u'.') {
        Key = QChar(0);
        return;
    }
    if (PersianDigits && digit)
        Key = QChar(ToPersianDigit(c));
}

// ---- Conversions ------------------------------------------------------------------------------

QString TForm1::NumberText(std::int32_t value) const {
    const QString text = QString::number(value);
    return PersianDigits ? ToQString(ToPersianDigits(View(text))) : text;
}

void TForm1::SayResult(const QString& sentence) {
    // "=" keeps the focus; the notice speaks wherever it is.
    notice_->say(sentence, Announcement::Result);
}

void TForm1::ShowError(const QString& message) {
    ErrorBox box(message, this);
    box.exec();
}

TForm1::DateFields TForm1::GregorianFields() const {
    return {Edit1, Edit2, Edit3};
}
TForm1::DateFields TForm1::SolarHijriFields() const {
    return {Edit4, Edit5, Edit6};
}
std::array<LineEdit*, 6> TForm1::NameFields() const {
    return {Edit7, Edit8, Edit9, Edit10, Edit11, Edit12};
}

void TForm1::ClearResults(const DateFields& resultFields) {
    for (LineEdit* edit : resultFields)
        edit->clear();
    for (LineEdit* edit : NameFields())
        edit->clear();
}

std::array<std::int32_t, 3> TForm1::ReadDate(const DateFields& fields) const {
    const QString year = fields[0]->text();
    const QString month = fields[1]->text();
    const QString day = fields[2]->text();
    return ReadDateFields(View(year), View(month), View(day), PersianDigits);
}

void TForm1::WriteDate(const DateFields& fields, std::int32_t year, std::int32_t month,
                       std::int32_t day) {
    fields[0]->setText(NumberText(year));
    fields[1]->setText(NumberText(month));
    fields[2]->setText(NumberText(day));
}

void TForm1::WriteNames(int weekDay, std::int32_t gregorianMonth, std::int32_t solarHijriMonth) {
    Edit7->setText(ToQString(WeekDayNamesEn[weekDay]));
    Edit8->setText(ToQString(WeekDayNamesFa[weekDay]));
    Edit9->setText(ToQString(GregorianMonthNamesEn[gregorianMonth]));
    Edit10->setText(ToQString(SolarHijriMonthNamesFa[solarHijriMonth]));
    Edit11->setText(ToQString(GregorianMonthNamesFa[gregorianMonth]));
    Edit12->setText(ToQString(SolarHijriMonthNamesEn[solarHijriMonth]));
}

void TForm1::Gregorian_To_SolarHijri(QObject* Sender) {
    Q_UNUSED(Sender);
    ClearResults(SolarHijriFields());
    try {
        const auto [year, month, day] = ReadDate(GregorianFields());
        const TSolarHijriDate solarHijri = ConvertGregorianToSolarHijri(year, month, day);
        WriteDate(SolarHijriFields(), solarHijri.Year, solarHijri.Month, solarHijri.Day);

        const GregorianDate date = EncodeDate(year, month, day);
        WriteNames(DayOfTheWeek(date), DecodeDate(date).Month, solarHijri.Month);
        SayResult(SpokenResult(solarHijri.Year, SolarHijriMonthNamesEn[solarHijri.Month],
                               solarHijri.Day, WeekDayNamesEn[DayOfTheWeek(date)]));
    } catch (const EConvertError& error) {
        ShowError(ToQString(error.Message()));
    }
}

void TForm1::SolarHijri_To_Gregorian(QObject* Sender) {
    Q_UNUSED(Sender);
    ClearResults(GregorianFields());
    try {
        const auto [year, month, day] = ReadDate(SolarHijriFields());
        const GregorianDate date = ConvertSolarHijriToGregorian(year, month, day);
        const GregorianYmd gregorian = DecodeDate(date);
        WriteDate(GregorianFields(), gregorian.Year, gregorian.Month, gregorian.Day);

        WriteNames(DayOfTheWeek(date), gregorian.Month, month);
        SayResult(SpokenResult(gregorian.Year, GregorianMonthNamesEn[gregorian.Month],
                               gregorian.Day, WeekDayNamesEn[DayOfTheWeek(date)]));
    } catch (const EConvertError& error) {
        ShowError(ToQString(error.Message()));
    }
}

} // namespace zelvato
