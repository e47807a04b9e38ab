#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <array>
#include <cstdint>

#include "ui_Unit1.h"

class QLabel;

namespace zelvato {

class SpokenNotice;

// True while the date fields use Persian digits (the two right-hand radio buttons).
inline bool PersianDigits = false;

// The converter window: Gregorian date fields on the left, Solar Hijri on the right, "=" between
// them, weekday and month names below, and four radio buttons above that choose the direction
// and the digits.
class TForm1 : public QMainWindow, private Ui::TForm1 {
    Q_OBJECT

public:
    using Command = void (TForm1::*)(QObject* Sender);

    explicit TForm1(QWidget* parent = nullptr);

    // What "=" runs in the current mode.
    [[nodiscard]] Command Button1Command() const { return button1Command_; }

    void FormCreate();
    void FormActivate();
    void Content1Click();
    void About2Click();
    void RadioButton1Click();
    void RadioButton2Click();
    void RadioButton3Click();
    void RadioButton4Click();

    // The key filter of the six date fields: lets through backspace, "." and digits (as Persian
    // digits in a Persian-digit mode) and discards every other character.
    void DateFieldKeyPress(QObject* Sender, QChar& Key);

    // F10 walks into the menu bar, as pressing and releasing Alt does.
    void EnterMenuBar();

    void Gregorian_To_SolarHijri(QObject* Sender);
    void SolarHijri_To_Gregorian(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Mode;
    using DateFields = std::array<LineEdit*, 3>; // year, month, day

    // The client area below the menu bar, status bar included.
    static constexpr QSize kClientSize{425, 337};
    static constexpr int kStatusBarHeight = 24;

    // Tahoma's heights in pixels at 96 dpi: the window, with its menu and status bar; the date
    // rows' labels, English and Persian; "="; the date and name fields.
    static constexpr int kWindowFontPixels = 11;
    static constexpr int kLabelFontPixels = 15;
    static constexpr int kButtonFontPixels = 16;
    static constexpr int kFieldFontPixels = 13;

    // The constructor's steps, in order.
    void SetUpFrame();
    void SetUpFonts();
    void SetUpStatusBar();
    void InstallKeyFilters();
    void SetUpAccessibility();
    void ConnectHandlers();

    [[nodiscard]] DateFields GregorianFields() const;
    [[nodiscard]] DateFields SolarHijriFields() const;
    // Weekday and month names, always read-only.
    [[nodiscard]] std::array<LineEdit*, 6> NameFields() const;
    void SwitchMode(const Mode& mode);
    // Makes a group of date fields the editable one or a result group (read-only).
    void SetEditable(const DateFields& fields, bool editable);
    // Each field's face and text colours for its state: white for an editable field, the button
    // face for a read-only one.
    void ColourFields();
    [[nodiscard]] std::array<QRadioButton*, 4> RadioButtons() const;
    void BindButton1(Command command);
    void ClearResults(const DateFields& resultFields);
    [[nodiscard]] std::array<std::int32_t, 3> ReadDate(const DateFields& fields) const;
    void WriteDate(const DateFields& fields, std::int32_t year, std::int32_t month,
                   std::int32_t day);
    void WriteNames(int weekDay, std::int32_t gregorianMonth, std::int32_t solarHijriMonth);
    [[nodiscard]] QString NumberText(std::int32_t value) const;
    // Tells a screen reader the result of a conversion, in one sentence, wherever the focus is.
    void SayResult(const QString& sentence);
    void ShowError(const QString& message);

    // Coming back from another program: the focus goes back to the control that had it, even
    // when the menu bar held it on the way out (after Alt, or a menu closed with Escape).
    void RestoreFocus();

    Command button1Command_ = nullptr;
    bool activatedBefore_ = false;
    // Set when another window of this program takes activation; the main window's next
    // activation is then a hand-back. Menus and tooltips are not such windows.
    bool ownWindowHadActivation_ = false;
    // The last control of this window that had the focus; never the menu bar.
    QPointer<QWidget> lastFocusedControl_;
    QLabel* statusPanel1_ = nullptr;
    QLabel* statusPanel2_ = nullptr;
    // Speaks each result to a screen reader.
    SpokenNotice* notice_ = nullptr;
};

} // namespace zelvato
