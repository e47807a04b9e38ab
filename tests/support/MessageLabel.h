#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

namespace zelvato::test {

// The label that shows a message box's text: the one whose text is the box's. (The other label
// holds the icon.)
[[nodiscard]] inline QLabel* MessageLabel(const QMessageBox* box) {
    const auto labels = box->findChildren<QLabel*>();
    for (QLabel* label : labels)
        if (!box->text().isEmpty() && label->text() == box->text())
            return label;
    return nullptr;
}

// What a label shows of its text, as plain text, lines apart by "\n".
[[nodiscard]] inline QString PlainText(const QLabel* label) {
    if (label->textFormat() != Qt::RichText)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    return document.toPlainText();
}

} // namespace zelvato::test
