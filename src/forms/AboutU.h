#pragma once

#include <QDialog>
#include <QIcon>

#include <array>

#include "BackgroundDrag.h"
#include "Platform.h"

#include "ui_AboutU.h"

namespace zelvato {

class TAboutForm;

// The about box on screen, or nullptr.
inline TAboutForm* AboutForm = nullptr;

// The about box: the application and maker lines with their icons, and a build line. It opens
// beside the main window without blocking it, stays on top, is dragged by its background, and
// closes and destroys itself as soon as it loses activation.
class TAboutForm : public QDialog, private Ui::TAboutForm {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
    ~TAboutForm() override;

    void FormCreate();
    void FormPaint(QPainter& painter);
    void FormMouseDown(Qt::MouseButton button);
    void FormClose();
    void FormDestroy();
    void Label2Click();

    // Where FormPaint puts the two icons, in device-independent pixels.
    [[nodiscard]] QPointF ApplicationIconPosition() const;
    [[nodiscard]] QPointF MakerIconPosition() const;

protected:
    // Hands the move over to the window system, which drags the box while the button is held.
    virtual void BeginSystemMove();
    // Whether the window system still counts the box as the active window, whatever Qt says.
    [[nodiscard]] virtual bool ActiveForWindowSystem();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The design, at 96 dots per inch.
    static constexpr int kDesignClientSize = 96; // both ways, before the labels are added
    static constexpr int kDesignBoxFontPixels = 11;
    static constexpr int kDesignLabelFontPixels = 16;
    static constexpr int kLabelLeft = 64;
    static constexpr int kFirstLabelTop = 16;
    static constexpr int kGapBelowApplicationLine = 16;
    static constexpr int kGapBelowMakerLine = 32;

    // FormCreate's steps, in order.
    void SetTexts();
    void SetColours();
    void LayOutAtDesignSize();
    void ScaleToScreen();
    [[nodiscard]] std::array<ClickLabel*, 3> Labels() const;

    [[nodiscard]] qreal IconLeft() const;
    void LoadMakerIcon();
    void FreeMakerIcon();

    BackgroundDrag* drag_;
    bool recolouring_ = false;
    QIcon makerIcon_;
    ExecutableIcon executableMakerIcon_; // what the system lends for makerIcon_, if anything
};

} // namespace zelvato
