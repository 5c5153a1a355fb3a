#include "core/Cp1252.h"
#include "core/EnDecryptSTR.h"
#include "core/ErrPtnr.h"
#include "core/TextLiterals.h"
#include "testsupport/TestFixtures.h"

namespace {

// Key texts of the tests only; an installation configures its own.
const QString kLoginKey = QStringLiteral("Probe Schl xy");
const QString kServerKey = QStringLiteral("Tafe");

} // namespace

class Scrambler : public SedimoTest
{
};

TEST_F(Scrambler, ExpandKeyFollowsTheOctalAndHexSteps)
{
    // "A" is 101 in octal; the groups "10" and "1" give "0A" and "01".
    // "0A01" is octal 60 101 60 61 -> groups 60 10 16 06 1 -> "3C0A10" "0601".
    EXPECT_EQ(EnDecryptSTR::expandKey(u("abc"), u("A")), u("0A01"));
    EXPECT_EQ(EnDecryptSTR::expandKey(u("abcd"), u("A")), u("3C0A100601"));
    // Only the text's length counts.
    EXPECT_EQ(EnDecryptSTR::expandKey(u("xyz"), u("A")), EnDecryptSTR::expandKey(u("abc"), u("A")));
    // The stream must be strictly longer: a text as long as a pass's stream
    // causes one more pass.
    const QString first = EnDecryptSTR::expandKey(QString(), kServerKey);
    const QString sameLength(first.size(), QLatin1Char('x'));
    const QString longer = EnDecryptSTR::expandKey(sameLength, kServerKey);
    EXPECT_GT(longer.size(), first.size());
    EXPECT_EQ(EnDecryptSTR::expandKey(QString(first.size() - 1, QLatin1Char('x')), kServerKey),
              first);
    for (QChar c : longer)
        EXPECT_TRUE(QStringLiteral("0123456789ABCDEF").contains(c));
    EXPECT_THROW(EnDecryptSTR::expandKey(u("abc"), QString()), SedimoError);
}

TEST_F(Scrambler, RoundTripLengthAndDeterminism)
{
    const QString texts[] = {QString(), u("a"), u("geheim"), u("Pass Wort 123!~"),
                             QString(60, QLatin1Char('z'))};
    for (const QString &plain : texts) {
        SCOPED_TRACE(plain.toStdString());
        for (const QString &key : {kLoginKey, kServerKey}) {
            const QString scrambled = EnDecryptSTR::encryptString(plain, key);
            EXPECT_EQ(scrambled.size(), plain.size());
            EXPECT_EQ(EnDecryptSTR::encryptString(plain, key), scrambled);
            EXPECT_EQ(EnDecryptSTR::decryptString(scrambled, key), plain);
            if (!plain.isEmpty()) {
                EXPECT_NE(scrambled, plain);
            }
        }
    }
    // Character by character: Windows-1252 code + key-stream code.
    const QString key = EnDecryptSTR::expandKey(u("AB"), kServerKey);
    const QByteArray s = Cp1252::encode(EnDecryptSTR::encryptString(u("AB"), kServerKey));
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(static_cast<unsigned char>(s.at(0)), 'A' + key.at(0).unicode());
    EXPECT_EQ(static_cast<unsigned char>(s.at(1)), 'B' + key.at(1).unicode());
    // Scrambled codes land in 0x80-0x9F too, where Windows-1252 has its own
    // characters and five undefined bytes; all of them must come back.
    for (int c = 32; c < 128; ++c) {
        const QString plain(QChar(static_cast<char16_t>(c)));
        EXPECT_EQ(
            EnDecryptSTR::decryptString(EnDecryptSTR::encryptString(plain, kLoginKey), kLoginKey),
            plain);
    }
}

TEST_F(Scrambler, WrongKeyDoesNotUnscramble)
{
    const QString scrambled = EnDecryptSTR::encryptString(u("geheim"), kLoginKey);
    EXPECT_NE(EnDecryptSTR::decryptString(scrambled, u("Anderer Key!!")), u("geheim"));
}

TEST_F(Scrambler, CodesOutsideTheCodePageAreReportedWithoutTheText)
{
    // "ÿ" is 255: anything added leaves the code page.
    script({u("error: 2")});
    EXPECT_EQ(EnDecryptSTR::encryptString(u("abÿcd"), kServerKey).size(), 2);
    ASSERT_EQ(dialogs().transcript().size(), 1);
    EXPECT_EQ(dialogs().transcript().last().value(u("module")).toString(), u("EnDecryptSTR"));
    EXPECT_EQ(dialogs().transcript().last().value(u("procedure")).toString(), u("Encode"));
    EXPECT_EQ(ErrPtnr::lastReport().label0.left(2), u("5 "));

    // Continue skips the character; the trace holds the call but no value.
    script({u("error: 1")});
    EXPECT_EQ(EnDecryptSTR::encryptString(u("abÿcd"), kServerKey).size(), 4);
    const QStringList trace = ErrPtnr::entries();
    EXPECT_TRUE(trace.first().endsWith(
        u("[EnDecryptSTR] Function Encode(str2conv As String, strEncodedKey As String, "
          "blnEncodeString As Boolean) As String")));
    for (const QString &entry : trace) {
        EXPECT_FALSE(entry.startsWith(QLatin1Char('\t'))) << entry.toStdString();
        EXPECT_FALSE(entry.contains(u("abÿcd")));
    }
    EXPECT_FALSE(ErrPtnr::lastReport().protocol.contains(u("abÿcd")));

    // Unscrambling text that was never scrambled fails below code 0.
    script({u("error: 2")});
    EXPECT_TRUE(EnDecryptSTR::decryptString(u("\x01"), kServerKey).isEmpty());
    // A character the code page cannot hold is refused, not turned into "?".
    script({u("error: 2")});
    EXPECT_TRUE(EnDecryptSTR::encryptString(u("Ω"), kServerKey).isEmpty());
}
