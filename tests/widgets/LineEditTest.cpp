#include "LineEdit.h"
#include "Platform.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <memory>

using namespace zelvato;

namespace {

// Three fields as the converter window has them: a date field that takes typing through a key
// handler, the same read-only (a result), and a name field with no handler.
struct Fields {
    QWidget window;
    LineEdit* date = new LineEdit;
    LineEdit* result = new LineEdit;
    LineEdit* name = new LineEdit;

    Fields() {
        auto* layout = new QVBoxLayout(&window);
        for (LineEdit* edit : {date, result, name})
            layout->addWidget(edit);
        date->setKeyPressHandler([](QChar&) {});
        result->setKeyPressHandler([](QChar&) {});
        result->setReadOnly(true);
        window.resize(200, 120);
    }
};

} // namespace

class LineEditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Fields> fields;

public:
    // Before the application object: text is rasterised as the program has it.
    static void initMain() { PrepareFontEngine(); }

private:
    LineEdit* field(const QString& kind) const {
        if (kind == QLatin1String("date"))
            return fields->date;
        if (kind == QLatin1String("result"))
            return fields->result;
        return fields->name;
    }

private slots:
    void init() {
        fields = std::make_unique<Fields>();
        fields->window.show();
        fields->window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fields->window));
    }

    void cleanup() { fields.reset(); }

    // With a key handler the field's menu names none of the Ctrl shortcuts, which the handler
    // sees as control characters; a field without one, which takes Ctrl+C and Ctrl+A, keeps them.
    void contextMenuNamesOnlyShortcutsThatWork_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shortcutsShown");
        QTest::newRow("editable, with a key handler") << "date" << false;
        QTest::newRow("read-only, with a key handler") << "result" << false;
        QTest::newRow("without a key handler") << "name" << true;
    }

    void contextMenuNamesOnlyShortcutsThatWork() {
        QFETCH(QString, kind);
        QFETCH(bool, shortcutsShown);
        LineEdit* edit = field(kind);
        edit->setText(QStringLiteral("12"));
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QStringList withShortcut, items;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            items << action->text();
            if (action->text().contains(QLatin1Char('\t')))
                withShortcut << action->text();
        }
        menu->close();
        QVERIFY2(items.size() >= 2, qPrintable(items.join(u'|')));
        if (shortcutsShown)
            QVERIFY2(!withShortcut.isEmpty(), qPrintable(items.join(u'|')));
        else
            QVERIFY2(withShortcut.isEmpty(), qPrintable(withShortcut.join(u'|')));
    }

    // A read-only field shows its caret while it has the focus, where an editable field with the
    // same text would draw it; without the focus, none.
    void readOnlyFieldShowsItsCaretWhereAnEditableOneWould() {
        QApplication::setCursorFlashTime(0); // a caret that does not blink
        const auto caretColumns = [](QLineEdit* edit) {
            // What the focus adds inside the frame: the caret, and no focus frame.
            edit->clearFocus();
            const QImage without = edit->grab().toImage();
            edit->setFocus();
            const QImage with = edit->grab().toImage();
            QList<int> columns;
            for (int x = 4; x < with.width() - 4; ++x) {
                int changed = 0;
                for (int y = 4; y < with.height() - 4; ++y)
                    changed += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
                if (changed >= 8)
                    columns << x;
            }
            return columns;
        };
        fields->date->setText(QStringLiteral("1400"));
        fields->result->setText(QStringLiteral("1400"));
        const QList<int> editable = caretColumns(fields->date);
        const QList<int> readOnly = caretColumns(fields->result);
        QCOMPARE(editable.size(), 1);
        QCOMPARE(readOnly, editable);
        QApplication::setCursorFlashTime(1000);
    }

    // A field hands a screen reader its whole value as one run of text attributes, whatever
    // the offset asked about, with the language it is written in; a reader that builds the line
    // it speaks from the runs otherwise drops the value's last character. Each character's box
    // stands where the character is drawn, in order, and the point at its centre gives it back.
    void valueReachesAScreenReaderWholeInItsLanguage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("attributes");
        QTest::newRow("Latin digits") << "date"
                                      << "2021"
                                      << "";
        QTest::newRow("one digit") << "date"
                                   << "3"
                                   << "";
        QTest::newRow("Persian digits")
            << "result" << QString::fromUtf16(u"\u06F1\u06F4\u06F0\u06F0") << "language:fa";
        QTest::newRow("English name") << "name"
                                      << "Sunday"
                                      << "language:en";
        // يكشنبه
        QTest::newRow("Persian name")
            << "name" << QString::fromUtf16(u"\u064A\u0643\u0634\u0646\u0628\u0647")
            << "language:fa";
        QTest::newRow("empty") << "date"
                               << ""
                               << "";
    }

    void valueReachesAScreenReaderWholeInItsLanguage() {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, attributes);
        LineEdit* edit = field(kind);
        edit->setText(value);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(edit);
        QAccessibleTextInterface* text = access->textInterface();
        QVERIFY(text);
        QCOMPARE(access->text(QAccessible::Value), value);
        QCOMPARE(text->characterCount(), value.size());
        QCOMPARE(text->text(0, text->characterCount()), value);
        for (int offset = 0; offset <= value.size(); ++offset) {
            int start = -2;
            int end = -2;
            QCOMPARE(text->attributes(offset, &start, &end), attributes);
            QCOMPARE(start, 0);
            QCOMPARE(end, value.size());
        }

        const QRect face(edit->mapToGlobal(QPoint(0, 0)), edit->size());
        QList<QRect> boxes;
        int previousLeft = -1;
        for (int offset = 0; offset < value.size(); ++offset) {
            const QRect box = text->characterRect(offset);
            QVERIFY2(face.contains(box), qPrintable(QStringLiteral("character %1").arg(offset)));
            QVERIFY(box.width() > 0);
            if (!value.isRightToLeft()) {
                QVERIFY(box.left() > previousLeft);
                previousLeft = box.left();
            }
            QCOMPARE(text->offsetAtPoint(box.center()), offset);
            boxes.append(box);
        }
        QVERIFY(text->characterRect(static_cast<int>(value.size())).isNull());

        // A magnifier or a braille display points at a character by its box, so a box holds
        // its own character and no part of a neighbour's. Side by side across the field,
        // neighbours share at most the pixel column a boundary falls inside, and together the
        // boxes span the text's advance as the font measures it, to the pixel either end.
        std::sort(boxes.begin(), boxes.end(),
                  [](const QRect& a, const QRect& b) { return a.left() < b.left(); });
        for (qsizetype i = 1; i < boxes.size(); ++i)
            QVERIFY2(boxes.at(i).left() >= boxes.at(i - 1).right(),
                     qPrintable(QStringLiteral("the boxes at %1 and %2 overlap by %3 pixels")
                                    .arg(boxes.at(i - 1).left())
                                    .arg(boxes.at(i).left())
                                    .arg(boxes.at(i - 1).right() - boxes.at(i).left() + 1)));
        if (!boxes.isEmpty()) {
            const qreal advance = QFontMetricsF(edit->font()).horizontalAdvance(value);
            const int span = boxes.last().right() - boxes.first().left() + 1;
            QVERIFY2(span <= qCeil(advance) + 1 && span >= qFloor(advance),
                     qPrintable(QStringLiteral("the boxes span %1 pixels, the text %2")
                                    .arg(span)
                                    .arg(advance)));
        }
    }

    // Text a screen reader or a dictation tool puts in leaves the caret where typing it would:
    // right after the new text, or where deleted text was. The caret starts at the field's start,
    // so an edit that leaves it alone, or sends it to the end, shows.
    void caretFollowsTextFromAScreenReaderAsAfterTyping_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("caret");
        QTest::newRow("inserted at the start") << "insert" << 0 << 0 << "1"
                                               << "12021" << 1;
        QTest::newRow("inserted in the middle") << "insert" << 2 << 2 << "99"
                                                << "209921" << 4;
        QTest::newRow("inserted at the end") << "insert" << 4 << 4 << "."
                                             << "2021." << 5;
        QTest::newRow("replaced") << "replace" << 1 << 3 << "7"
                                  << "271" << 2;
        QTest::newRow("replaced at the end") << "replace" << 2 << 4 << "999"
                                             << "20999" << 5;
        QTest::newRow("deleted") << "delete" << 1 << 3 << ""
                                 << "21" << 1;
        QTest::newRow("whole value") << "value" << 0 << 0 << "1999.1"
                                     << "1999.1" << 6;
    }

    void caretFollowsTextFromAScreenReaderAsAfterTyping() {
        QFETCH(QString, edit);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QString, value);
        QFETCH(int, caret);
        fields->date->setText(QStringLiteral("2021"));
        fields->date->setCursorPosition(0);
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(fields->date);
        QAccessibleEditableTextInterface* editable = access->editableTextInterface();
        if (edit == QLatin1String("insert"))
            editable->insertText(start, text);
        else if (edit == QLatin1String("replace"))
            editable->replaceText(start, end, text);
        else if (edit == QLatin1String("delete"))
            editable->deleteText(start, end);
        else
            access->setText(QAccessible::Value, text);
        QCOMPARE(fields->date->text(), value);
        QCOMPARE(fields->date->cursorPosition(), caret);
        QCOMPARE(access->textInterface()->cursorPosition(), caret);
    }

    // A selection that a screen reader or a magnifier makes is the field's own, as if made with
    // Shift and the arrows from its first offset: the caret stands at the offset the selection
    // was asked to end at, and the field reports back the range it holds. Offsets beyond the
    // text stand at its end; an empty range selects nothing and leaves the caret there. The
    // field holds "2021", its caret at the start, and a result field may be selected as well.
    void selectionFromAScreenReaderEndsWhereItWasAskedTo_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("caret");
        QTest::newRow("forwards") << "date"
                                  << "set" << 1 << 3 << "02" << 3;
        QTest::newRow("backwards") << "date"
                                   << "set" << 3 << 1 << "02" << 1;
        QTest::newRow("the whole value") << "date"
                                         << "set" << 0 << 4 << "2021" << 4;
        QTest::newRow("added") << "date"
                               << "add" << 2 << 4 << "21" << 4;
        QTest::newRow("in a result field") << "result"
                                           << "set" << 0 << 2 << "20" << 2;
        QTest::newRow("past the end") << "date"
                                      << "set" << 2 << 9 << "21" << 4;
        QTest::newRow("from past the end, backwards") << "date"
                                                      << "set" << 9 << 2 << "21" << 2;
        QTest::newRow("before the start") << "date"
                                          << "set" << -3 << 2 << "20" << 2;
        QTest::newRow("empty") << "date"
                               << "set" << 2 << 2 << "" << 2;
        QTest::newRow("another selection than the first") << "date"
                                                          << "set1" << 1 << 3 << "" << 0;
    }

    void selectionFromAScreenReaderEndsWhereItWasAskedTo() {
        QFETCH(QString, kind);
        QFETCH(QString, call);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, selected);
        QFETCH(int, caret);
        LineEdit* edit = field(kind);
        edit->setText(QStringLiteral("2021"));
        edit->setCursorPosition(0);
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(edit)->textInterface();
        if (call == QLatin1String("add"))
            text->addSelection(start, end);
        else
            text->setSelection(call == QLatin1String("set1") ? 1 : 0, start, end);
        QCOMPARE(edit->selectedText(), selected);
        QCOMPARE(edit->cursorPosition(), caret);
        QCOMPARE(text->cursorPosition(), caret);
        QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
        int from = -1;
        int to = -1;
        text->selection(0, &from, &to);
        const int first = selected.isEmpty() ? 0 : static_cast<int>(edit->text().indexOf(selected));
        QCOMPARE(from, first);
        QCOMPARE(to, selected.isEmpty() ? 0 : first + static_cast<int>(selected.size()));
        QCOMPARE(edit->text(), QStringLiteral("2021"));

        // Taken away, the selection leaves the caret where it stood.
        text->removeSelection(0);
        QCOMPARE(edit->selectedText(), QString());
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(edit->cursorPosition(), caret);
    }

    // What a screen reader may change: an editable field takes text as pasted text, unfiltered;
    // a read-only field takes nothing.
    void onlyEditableFieldsTakeTextFromAScreenReader() {
        fields->date->setText(QStringLiteral("2021"));
        fields->result->setText(QStringLiteral("1400"));
        QAccessibleInterface* editable = QAccessible::queryAccessibleInterface(fields->date);
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(fields->result);
        QVERIFY(!editable->state().readOnly);
        QVERIFY(result->state().readOnly);
        QVERIFY(result->state().editable);

        editable->editableTextInterface()->insertText(4, QStringLiteral("9"));
        QCOMPARE(fields->date->text(), QStringLiteral("20219"));
        editable->editableTextInterface()->deleteText(0, 1);
        QCOMPARE(fields->date->text(), QStringLiteral("0219"));
        editable->setText(QAccessible::Value, QStringLiteral("1999"));
        QCOMPARE(fields->date->text(), QStringLiteral("1999"));

        result->editableTextInterface()->insertText(0, QStringLiteral("9"));
        result->editableTextInterface()->deleteText(0, 4);
        result->editableTextInterface()->replaceText(0, 4, QStringLiteral("1"));
        result->setText(QAccessible::Value, QStringLiteral("1"));
        QCOMPARE(fields->result->text(), QStringLiteral("1400"));
    }
};

QTEST_MAIN(LineEditTest)
#include "LineEditTest.moc"
