/*
 * Checks how the hidden identity texts decode and what the program does with them. The table of
 * lengths and digests drives the exactness test and also supplies the texts searched for in the
 * built executable. Other tests decode hand-made codes, compare both web addresses with the
 * build's home page, and open a page while a recorder takes the requests. Qt Test runs the private
 * slots in order, and identityTextsAreExact once for every row its _data slot adds.
 */
#include "IdentityTexts.h"
#include "HiddenText.h"
#include "UrlRecorder.h"
#include "WebLink.h"
#include "ZelvatoConfig.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>
#include <QUrl>

#include <array>
#include <cstdint>

using namespace zelvato;

namespace {

// Each text is known here by its length and the SHA-256 of its UTF-8, so that a changed
// character or a wrong addend fails while the plain text stays out of the tests as well.
struct Identity {
    const char* name;
    // A pointer, not a decoded copy: building the table takes only addresses, and decoding waits
    // until a test runs.
    const HiddenText* text;
    // Counted in UTF-16 units, as QString::size() counts, not in bytes of the UTF-8 that is
    // hashed.
    int length;
    // Lower-case hexadecimal, since toHex() writes it so and the comparison is byte for byte.
    const char* sha256;
};

const Identity kIdentities[] = {
    {"main caption", &MainCaption, 48,
     "b90e99d4c5fd317efe3189b5d81e17ee1eb5b339c20e2a45cbb0724efc0305a0"},
    {"first status panel", &StatusPanel1, 16,
     "b6af024f5787f1b9ac16a11f5ccfa5e2141c4745501c6db353dec9b4c603e59b"},
    {"second status panel", &StatusPanel2, 48,
     "2dcdd826ac21aca457186b45ccb4976d0132b6de635ca9219f7065bf958c882c"},
    {"main web address", &MainWebAddress, 30,
     "d3bb01f50c8aec6f6a09552e41d35194436cdc6354e9296d23b82cd6503631c4"},
    {"about web address", &AboutWebAddress, 30,
     "d3bb01f50c8aec6f6a09552e41d35194436cdc6354e9296d23b82cd6503631c4"},
    {"about application A", &AboutApplicationA, 10,
     "acb763157369eae539c6d9c5e696989b5009bd293b247cac6e72ee10eb2589c5"},
    {"about application B", &AboutApplicationB, 6,
     "25de446bd5103a01b28c24ebd0400c8c3e6aa517916ca6242814ab47b81ec1ec"},
    {"about application C", &AboutApplicationC, 37,
     "719b4ddcbeecf8a4c4afef8cd8894e2ff9579d6418a7ae9336c3c15a6cbd8dc3"},
    {"about maker A", &AboutMakerA, 14,
     "8fa8edaceed57d5410f70f9b841d8e1331067372996d7f7710b7abb32f14de1f"},
    {"about maker B", &AboutMakerB, 10,
     "5e2fa934ec16e9011464411abd2d753267ec7c1cbef627b100ab245d5f3cbf49"},
    {"about build line", &AboutBuildLine, 23,
     "1dafa07d65859fd4b77a6093e99f85c865464dacdd89ab255563d61b10984734"},
};

} // namespace

class IdentityTest : public QObject {
    Q_OBJECT

private slots:
    // The page the program opens is the one its packages name: the project's home page.
    void webAddressesAreTheProjectsHomePage() {
        QCOMPARE(DecodeHiddenText(MainWebAddress), QStringLiteral(ZELVATO_HOMEPAGE_URL));
        QCOMPARE(DecodeHiddenText(AboutWebAddress), QStringLiteral(ZELVATO_HOMEPAGE_URL));
    }

    void decodingUsesTheLowSixteenBitsAndWraps() {
        // With a count of zero the result is empty, whatever the addend, and a null pointer is
        // accepted.
        QCOMPARE(DecodeHiddenText(nullptr, 0, 1234), QString());

        // 'A' is 0x41: stored as 0x40 with addend 1, as 0x41 + 65536 * k with filler in the
        // high half, and as 0xFFFF + 0x42 wrapping past 65536.
        const std::array<std::int32_t, 3> codes = {0x40, static_cast<std::int32_t>(0x7ABC0040),
                                                   -65536 + 0x40};
        QCOMPARE(DecodeHiddenText(codes.data(), 3, 1), QStringLiteral("AAA"));
        // 0xFFFF + 0x42 = 0x10041, which keeps 0x41, 'A'; 0xFFF0 + 0x42 = 0x10032, which keeps
        // 0x32, '2'.
        const std::array<std::int32_t, 2> wrapping = {0xFFFF, 0xFFF0};
        QCOMPARE(DecodeHiddenText(wrapping.data(), 2, 0x42), QStringLiteral("A2"));
        // The addend may be negative: 0x40 - 0x40 = 0 for each code. The three null characters
        // must stay in the string, so its length is 3 and it does not end at the first.
        QCOMPARE(DecodeHiddenText(HiddenText{codes, -0x40}), QString(3, QChar(0)));
    }

    void identityTextsAreExact_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("sha256");
        for (const Identity& identity : kIdentities)
            QTest::newRow(identity.name) << DecodeHiddenText(*identity.text) << identity.length
                                         << QByteArray(identity.sha256);
    }

    void identityTextsAreExact() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QByteArray, sha256);
        // The length is compared first because a wrong length tells more than two digests that
        // differ.
        QCOMPARE(text.size(), length);
        QCOMPARE(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex(),
                 sha256);
    }

    void webAddressesUseAReservedDomain() {
        for (const HiddenText* address : {&MainWebAddress, &AboutWebAddress}) {
            const QUrl url(DecodeHiddenText(*address), QUrl::StrictMode);
            QVERIFY(url.isValid());
            QCOMPARE(url.scheme(), QStringLiteral("https"));
            // The leading dot demands a name below the reserved top-level domain; a host that
            // merely ends in the same letters does not pass.
            QVERIFY2(url.host().endsWith(QStringLiteral(".example")), qPrintable(url.host()));
        }
    }

    void noIdentityTextStandsInPlainInTheExecutable() {
        QFile file(QStringLiteral(ZELVATO_EXECUTABLE));
        QVERIFY2(file.open(QIODevice::ReadOnly), ZELVATO_EXECUTABLE);
        const QByteArray binary = file.readAll();
        // An empty or cut-off read would let every "not found" check below pass, so the size is
        // checked first.
        QVERIFY(binary.size() > 10000);

        const auto containsText = [&binary](const QString& text) {
            // The bytes of the UTF-16 form as they lie in memory, two per unit and without the
            // terminator. A wide or QString literal would be stored this way, a narrow one as
            // UTF-8, so both forms are searched.
            const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
            return binary.contains(text.toUtf8()) || binary.contains(utf16);
        };
        for (const Identity& identity : kIdentities)
            QVERIFY2(!containsText(DecodeHiddenText(*identity.text)), identity.name);
        // The scan itself works: the application name, which is plain, is found.
        QVERIFY(containsText(QStringLiteral("Zelvato")));
    }

    void eachRequestHandsTheAddressOverOnce() {
        // Must exist before the first request, so that it receives both.
        test::UrlRecorder recorder;
        OpenWebPage(nullptr, AboutWebAddress);
        OpenWebPage(nullptr, AboutWebAddress);

        // Two requests for the same address must give two entries: repeats are neither merged nor
        // doubled.
        QCOMPARE(recorder.urls.size(), 2);
        QCOMPARE(recorder.urls.at(0), QUrl(DecodeHiddenText(AboutWebAddress)));
        QCOMPARE(recorder.urls.at(1), recorder.urls.at(0));
        QVERIFY2(recorder.handOffFault(false).isEmpty(), qPrintable(recorder.handOffFault(false)));
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(IdentityTest)
#include "IdentityTextsTest.moc"
