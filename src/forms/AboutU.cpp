#include "AboutU.h"

#include "Colours.h"
#include "Fonts.h"
#include "Icons.h"
#include "IdentityTexts.h"
#include "Platform.h"
#include "WebLink.h"
#include "WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace zelvato {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A design value scaled by the factor, rounded to the nearest pixel.
int Scale(int value, qreal factor) {
    return static_cast<int>(std::lround(value * factor));
}

} // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
    // Known as the about box before any of its own set-up runs.
    AboutForm = this;

    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    setAutoFillBackground(true);
    // The title stays empty; a screen reader still names the box.
    setAccessibleName(QStringLiteral("About Zelvato"));
    Label2->setLink(true);

    connect(Label2, &ClickLabel::clicked, this, &TAboutForm::Label2Click);
    drag_ = new BackgroundDrag(this, [this] { return ActiveForWindowSystem(); });

    FormCreate();
    CenterOnScreen(this);
}

TAboutForm::~TAboutForm() {
    FormDestroy();
}

void TAboutForm::FormCreate() {
    setWindowTitle(QString());
    SetTexts();
    SetColours();
    LayOutAtDesignSize();
    ScaleToScreen();
    LoadMakerIcon();
}

void TAboutForm::SetTexts() {
    Label1->setText(DecodeHiddenText(AboutApplicationA) + QStringLiteral(" (") +
                    DecodeHiddenText(AboutApplicationB) + QStringLiteral(")") + kLineBreak +
                    DecodeHiddenText(AboutApplicationC));
    Label2->setText(DecodeHiddenText(AboutMakerA) + kLineBreak + DecodeHiddenText(AboutMakerB));
    Label3->setText(DecodeHiddenText(AboutBuildLine));
}

void TAboutForm::SetColours() {
    // The box is the button face with the window text colour on it, where that reads there.
    const QPalette desktop = QApplication::palette(this);
    const QColor face = desktop.color(QPalette::Button);
    QPalette box = palette();
    box.setColor(QPalette::Window, face);
    box.setColor(QPalette::WindowText, ReadableTextOn(face, desktop.color(QPalette::WindowText)));
    setPalette(box);

    // The maker and build lines keep their purple and navy. On a face too dark for them (a dark
    // colour scheme) they get a light face of their own.
    const QColor lightFace(240, 240, 240);
    for (const auto& [label, colour] : {std::pair{Label2, QColor(128, 0, 128)},  // purple
                                        std::pair{Label3, QColor(0, 0, 128)}}) { // navy
        const bool ownFace = ContrastRatio(face, colour) < kReadableContrast;
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Window, ownFace ? lightFace : face);
        label->setPalette(palette);
        label->setAutoFillBackground(ownFace);
    }
}

void TAboutForm::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The desktop's colours changed while the box is open. Setting the box's own colours
    // changes its palette too; that change is not followed again.
    if (event->type() == QEvent::PaletteChange && !recolouring_) {
        recolouring_ = true;
        SetColours();
        recolouring_ = false;
    }
}

void TAboutForm::LayOutAtDesignSize() {
    // At 96 dots per inch: the labels in a column right of the icons, each sized to its text.
    for (ClickLabel* label : Labels()) {
        label->setFont(TahomaFont(kDesignLabelFontPixels));
        label->adjustSize();
    }
    Label1->move(kLabelLeft, kFirstLabelTop);
    Label2->move(kLabelLeft, Label1->y() + Label1->height() + kGapBelowApplicationLine);
    Label3->move(kLabelLeft, Label2->y() + Label2->height() + kGapBelowMakerLine);
}

void TAboutForm::ScaleToScreen() {
    // Scale the whole box by the screen's pixels per inch over 96. Qt has already scaled
    // device-independent pixels by the device pixel ratio, so only the rest is done here;
    // at 144 dpi the box ends up one and a half times its design size in device pixels either way.
    const qreal factor = ScreenPixelsPerInch(this) / (96.0 * devicePixelRatioF());
    setFont(TahomaFont(Scale(kDesignBoxFontPixels, factor)));
    for (ClickLabel* label : Labels()) {
        const QPoint designPosition = label->pos();
        label->setFont(TahomaFont(Scale(kDesignLabelFontPixels, factor)));
        label->adjustSize();
        label->move(Scale(designPosition.x(), factor), Scale(designPosition.y(), factor));
    }

    // The client area starts at its design size, scaled, and grows by the widest label and by
    // the three labels' heights.
    const int widest = std::max({Label1->width(), Label2->width(), Label3->width()});
    setFixedSize(Scale(kDesignClientSize, factor) + widest,
                 Scale(kDesignClientSize, factor) + Label1->height() + Label2->height() +
                     Label3->height());
}

std::array<ClickLabel*, 3> TAboutForm::Labels() const {
    return {Label1, Label2, Label3};
}

void TAboutForm::LoadMakerIcon() {
    // From the executable's icon group where executables carry icons (Windows), at the system's
    // default icon size; elsewhere from the program's own resources.
    constexpr QStringView kMakerIconGroup = u"Quorinex";
    makerIcon_ = executableMakerIcon_.load(kMakerIconGroup) ? executableMakerIcon_.icon()
                                                            : LoadIconGroup(kMakerIconGroup);
}

void TAboutForm::FreeMakerIcon() {
    makerIcon_ = QIcon();
    executableMakerIcon_.release();
}

qreal TAboutForm::IconLeft() const {
    // x = dpi * 16 / 96 device pixels, the remainder dropped.
    return (ScreenPixelsPerInch(this) * 16 / 96) / devicePixelRatioF();
}

QPointF TAboutForm::ApplicationIconPosition() const {
    return {IconLeft(), static_cast<qreal>(Label1->y())};
}

QPointF TAboutForm::MakerIconPosition() const {
    return {IconLeft(), static_cast<qreal>(Label2->y())};
}

void TAboutForm::FormPaint(QPainter& painter) {
    const int size = DefaultIconSize();
    const qreal ratio = devicePixelRatioF();
    painter.drawPixmap(ApplicationIconPosition(),
                       ApplicationIcon().pixmap(QSize(size, size), ratio));
    painter.drawPixmap(MakerIconPosition(), makerIcon_.pixmap(QSize(size, size), ratio));
}

void TAboutForm::FormMouseDown(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        drag_->begin();
        BeginSystemMove();
    }
}

void TAboutForm::BeginSystemMove() {
    // The window system drags the box while the button is held: Windows in a loop of its own
    // (SC_DRAGMOVE), an X11 window manager or a Wayland compositor through a grab of its own.
    StartSystemMove(this);
}

bool TAboutForm::ActiveForWindowSystem() {
    return IsActiveForWindowSystem(this);
}

void TAboutForm::FormClose() {
    // The box is destroyed once it is closed.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TAboutForm::FormDestroy() {
    FreeMakerIcon();
    // Another box may have been opened since this one; only this box's own reference goes.
    if (AboutForm == this)
        AboutForm = nullptr;
}

void TAboutForm::Label2Click() {
    OpenWebPage(this, AboutWebAddress);
}

bool TAboutForm::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowDeactivate: {
        // Losing activation closes the box: a click on the main window or on another program,
        // or the web page coming to the front; but not the box's own drag (BackgroundDrag).
        if (!drag_->ownsDeactivation())
            close();
        return true;
    }
    default:
        break;
    }
    return QDialog::event(event);
}

void TAboutForm::keyPressEvent(QKeyEvent* event) {
    // Escape closes the box as its close box does: closed, destroyed, its icon freed. A dialog
    // would only hide itself.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowEmptyTitle(this);
}

void TAboutForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    FormPaint(painter);
}

void TAboutForm::mousePressEvent(QMouseEvent* event) {
    FormMouseDown(event->button());
    event->accept();
}

void TAboutForm::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

} // namespace zelvato
