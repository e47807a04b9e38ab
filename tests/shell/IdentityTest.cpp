/*
 * Checks texts stored as encoded 32-bit codes: the decoding arithmetic, each listed text's length
 * and printable characters, the form of the web addresses, and that the built executable holds no
 * listed text as plain UTF-8 or UTF-16. The table kIdentities drives both the length test and the
 * executable scan, so a text left out of it is covered by neither. The last test sends an address
 * through OpenWebPage while a UrlRecorder stands in for the system's opener.
 */
#include "HiddenText.h"
#include "IdentityTexts.h"
#include "UrlRecorder.h"
#include "WebLink.h"

#include <QFile>
#include <QTest>
#include <QUrl>

#include <array>
#include <cstdint>

using namespace zelvato;

namespace {

struct Identity {
    const char* name;
    const HiddenText* text;
    // Counted in UTF-16 units, as QString::size() counts, so a character outside the basic plane
    // would count as two.
    int length;
};

const Identity kIdentities[] = {
    {"main caption", &MainCaption, 48},
    {"first status panel", &StatusPanel1, 16},
    {"second status panel", &StatusPanel2, 48},
    {"main web address", &MainWebAddress, 30},
    {"about web address", &AboutWebAddress, 30},
    {"about application A", &AboutApplicationA, 10},
    {"about application B", &AboutApplicationB, 6},
    {"about application C", &AboutApplicationC, 37},
    {"about maker A", &AboutMakerA, 14},
    {"about maker B", &AboutMakerB, 10},
    {"about build line", &AboutBuildLine, 23},
};

} // namespace

class IdentityTest : public QObject {
    Q_OBJECT

private slots:
    void decodingUsesTheLowSixteenBitsAndWraps() {
        // A count of 0 gives an empty string whatever the addend, with no code to read.
        QCOMPARE(DecodeHiddenText(nullptr, 0, 1234), QString());

        // 'A' is 0x41: stored as 0x40 with addend 1, as 0x41 + 65536 * k with filler in the
        // high half, and as 0xFFFF + 0x42 wrapping past 65536.
        const std::array<std::int32_t, 3> codes = {0x40, static_cast<std::int32_t>(0x7ABC0040),
                                                   -65536 + 0x40};
        QCOMPARE(DecodeHiddenText(codes.data(), 3, 1), QStringLiteral("AAA"));
        // 0xFFFF + 0x42 is 0x10041, whose low half 0x41 is 'A'; 0xFFF0 + 0x42 is 0x10032, which
        // leaves 0x32, '2'.
        const std::array<std::int32_t, 2> wrapping = {0xFFFF, 0xFFF0};
        QCOMPARE(DecodeHiddenText(wrapping.data(), 2, 0x42), QStringLiteral("A2"));
        // The addend may be negative: each low half 0x40 becomes 0. Three null characters must
        // come back, so the length follows the codes and not a terminator.
        QCOMPARE(DecodeHiddenText(HiddenText{codes, -0x40}), QString(3, QChar(0)));
    }

    void identityTextsHaveTheirLengths_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        for (const Identity& identity : kIdentities)
            QTest::newRow(identity.name) << DecodeHiddenText(*identity.text) << identity.length;
    }

    void identityTextsHaveTheirLengths() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(text.size(), length);
        for (const QChar c : text)
            QVERIFY2(c.isPrint(), qPrintable(text)); // decoded with the right addend
    }

    void webAddressesUseAReservedDomain() {
        for (const HiddenText* address : {&MainWebAddress, &AboutWebAddress}) {
            // StrictMode makes a malformed address invalid, where the default mode would try to
            // repair it.
            const QUrl url(DecodeHiddenText(*address), QUrl::StrictMode);
            QVERIFY(url.isValid());
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            QVERIFY2(url.host().endsWith(QStringLiteral(".example")), qPrintable(url.host()));
        }
    }

    void noIdentityTextStandsInPlainInTheExecutable() {
        QFile file(QStringLiteral(ZELVATO_EXECUTABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly), ZELVATO_EXECUTABLE);
        const QByteArray binary = file.readAll();
        // An empty or cut-off file would let every "not found" check below pass.
        QVERIFY(binary.size() > 10000);

        // Looks for the text's bytes in both encodings; the UTF-16 form takes two bytes a unit in
        // the machine's own byte order, without the terminator.
        const auto containsText = [&binary](const QString& text) {
            const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()),
                                   text.size() * 2);
            return binary.contains(text.toUtf8()) || binary.contains(utf16);
        };
        for (const Identity& identity : kIdentities)
            QVERIFY2(!containsText(DecodeHiddenText(*identity.text)), identity.name);
        // The scan itself works: the application name, which is plain, is found.
        QVERIFY(containsText(QStringLiteral("Zelvato")));
    }

    void eachRequestHandsTheAddressOverOnce() {
        // Has to exist before the first request, or the address would go to the real opener.
        test::UrlRecorder recorder;
        OpenWebPage(nullptr, AboutWebAddress);
        OpenWebPage(nullptr, AboutWebAddress);

        // Two equal requests give two entries: the repeat is not dropped, and neither request is
        // sent twice.
        QCOMPARE(recorder.urls.size(), 2);
        QCOMPARE(recorder.urls.at(0), QUrl(DecodeHiddenText(AboutWebAddress)));
        QCOMPARE(recorder.urls.at(1), recorder.urls.at(0));
#ifdef Q_OS_WIN
        // Through ShellExecuteW, with the verb "open" and a normal window (SW_SHOWNORMAL = 1).
        QCOMPARE(recorder.verbs, QStringList({QStringLiteral("open"), QStringLiteral("open")}));
        QCOMPARE(recorder.showCommands, QList<int>({1, 1}));
#endif
    }
};

QTEST_MAIN(IdentityTest)
#include "IdentityTest.moc"
