#include "ErrorBox.h"

#include "Fonts.h"
#include "Platform.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>

namespace zelvato {

namespace {

// Persian letters reach below the line further than the font's descent says (the dots of a
// final yeh), and touch the English line under them; lines of the message stand this much
// further apart.
constexpr int kMessageLineHeightPercent = 125;

// Lays the message label out as a plain-text document whose lines stand further apart, set in
// by `inkRoom` on every side: the label clips the text at the edges of its layout, and letters
// reach past their advance. (The label sets the document's own margin aside; a frame's padding
// it keeps.) The label keeps its text; it fills its document when first sized, and what is set
// afterwards sizes it again.
void SpaceMessageLines(QLabel* label, int inkRoom) {
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(label->textInteractionFlags() | Qt::TextSelectableByMouse);
    (void)label->sizeHint();
    auto* document = label->findChild<QTextDocument*>();
    if (!document)
        return;
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(kMessageLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(spacing);
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    frame.setPadding(inkRoom);
    document->rootFrame()->setFrameFormat(frame);
}

} // namespace

ErrorBox::ErrorBox(const QString& message, QWidget* owner)
    : QMessageBox(QMessageBox::Critical, QStringLiteral("Error"), message, QMessageBox::Ok, owner) {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return;
    // Hinted as the program's own fonts are (under Wine: vertically, for even spacing).
    QFont font = label->font();
    font.setHintingPreference(ProgramHinting());
    label->setFont(font);
    const int inkRoom = InkOverhang(label->font(), message) + 1;
    SpaceMessageLines(label, inkRoom);
    const int space = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char(' '));
    label->setMargin(std::max(0, space - inkRoom));
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
}

} // namespace zelvato
