/*
 * Wraps the application's current style in a proxy that changes one answer: the icon of the
 * toolbar extension button. When asked for it without an option, the proxy returns an icon that
 * holds only the base style and the icon's number. The first request to draw or measure that icon
 * fetches the real one, which then serves all later requests.
 */
#include "ApplicationStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace zelvato {

namespace {

// A standard icon of a style, asked of the style when it is first drawn.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(const QStyle* style, QStyle::StandardPixmap which)
        : style_(style), which_(which) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

    QIconEngine* clone() const override { return new DeferredStandardIcon(style_, which_); }
    QString key() const override { return QStringLiteral("zelvato.deferredstandardicon"); }

private:
    // If the style is destroyed before the first use, QPointer turns null and the icon stays
    // empty; once loaded, the icon no longer needs the style.
    const QIcon& icon() {
        if (!loaded_ && style_) {
            icon_ = style_->standardIcon(which_);
            loaded_ = true;
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool loaded_ = false;
};

class ApplicationStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        // The deferred icon gets the base style, not this proxy, whose answer to the same request
        // would be yet another deferred icon.
        if (which == SP_ToolBarHorizontalExtensionButton && !option)
            return QIcon(new DeferredStandardIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

// Needs an existing QApplication. A new base instance is created because the proxy takes ownership
// of it.
QStyle* CreateApplicationStyle() {
    // The style the application would use: the platform's, or the one the user asked for with
    // -style or QT_STYLE_OVERRIDE.
    return new ApplicationStyle(QStyleFactory::create(QApplication::style()->name()));
}

} // namespace zelvato
