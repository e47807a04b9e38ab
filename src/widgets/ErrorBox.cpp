#include "ErrorBox.h"

#include "Fonts.h"
#include "Platform.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QStringList>

#include <algorithm>

namespace zelvato {

namespace {

// Persian letters reach below the line further than the font's descent says (the dots of a
// final yeh), and touch the English line under them; lines of the message stand this much
// further apart.
constexpr int kMessageLineHeightPercent = 125;

QStringList Lines(const QString& text) {
    return QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
}

// The message as rich text: a paragraph to a line, each in the direction of its own first strong
// letter (as plain text has it) but set against the left whatever that is ("left" is absolute in
// Qt's rich text), spaces kept, blank lines kept, and `room` pixels around the whole. The label
// draws nothing outside its document, and the room is inside it.
QString MessageHtml(const QString& message, int room) {
    const QStringList lines = Lines(message);
    const QString roomPx = QString::number(room);
    const QString none = QStringLiteral("0");
    QString html = QStringLiteral("<html><body style=\"white-space:pre-wrap;\">");
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool empty = lines[i].isEmpty();
        // One pass of arg() over every argument: a "%1" in the message stays as written.
        html += QStringLiteral("<p align=\"left\" style=\"margin-top:%1px;margin-bottom:%2px;"
                               "margin-left:%3px;margin-right:%3px;line-height:%4%;%5\">%6</p>")
                    .arg(i == 0 ? roomPx : none, i + 1 == lines.size() ? roomPx : none, roomPx,
                         QString::number(kMessageLineHeightPercent),
                         empty ? QStringLiteral("-qt-paragraph-type:empty;") : QString(),
                         empty ? QStringLiteral("<br />") : lines[i].toHtmlEscaped());
    }
    return html + QStringLiteral("</body></html>");
}

} // namespace

ErrorBox::ErrorBox(const QString& message, QWidget* owner)
    : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), QString(), QMessageBox::Ok,
                  owner),
      message_(message) {
    // Hinted as the program's own fonts are (under Wine: vertically, for even spacing).
    QFont hinted = font();
    hinted.setHintingPreference(ProgramHinting());
    setFont(hinted);
    const int room = std::max(QFontMetrics(hinted).horizontalAdvance(QLatin1Char(' ')),
                              InkOverhang(hinted, message) + 1);
    setTextFormat(Qt::RichText);
    setText(MessageHtml(message, room));
    // The message can be selected with the mouse, to copy a part of it.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    if (event != QKeySequence::Copy) {
        QMessageBox::keyPressEvent(event);
        return;
    }
    const QString rule = QStringLiteral("---------------------------\n");
    QString copied =
        rule + windowTitle() + u'\n' + rule + Lines(message_).join(u'\n') + u'\n' + rule;
    for (const QAbstractButton* button : buttons())
        copied += button->text().remove(u'&') + QStringLiteral("   ");
    QGuiApplication::clipboard()->setText(copied + u'\n' + rule);
    event->accept();
}

} // namespace zelvato
