/*
 * Checks three small services: Base64 encoding of text and files, new GUID strings, and a store of
 * settings addressed like the Windows registry. The registry functions take a location, which is
 * either a root such as HKCU or the path of an INI file, and answer with a status number while the
 * value comes back through out. What the status means depends on the kind of location, and much of
 * the testing pins that down.
 */
#include "core/FieldValue.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/mCreateGUID.h"
#include "core/modEncodeDecode64.h"
#include "core/modRegistry.h"
#include "testsupport/TestFixtures.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Repeatable test data: byte i is (i * 37 + 11) mod 256, giving 11, 48, 85 and, for i = 7, 270 -
// 256 = 14. It includes values above 127, which text would not cover.
QByteArray bytesOfLength(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(static_cast<char>((i * 37 + 11) & 0xff));
    return b;
}

} // namespace

// Adds nothing to its base, but gives the file test a suite of its own: GoogleTest does not allow
// TEST and TEST_F under one suite name, and Base64 is used with TEST.
class Base64Files : public SedimoTest
{
};

TEST(Base64, PaddingFollowsTheLengthModThree)
{
    // Three bytes fill four characters exactly; two bytes leave one "=" and a single byte leaves
    // two.
    EXPECT_EQ(modEncodeDecode64::encodeBase64(u("Man")), u("TWFu"));
    EXPECT_EQ(modEncodeDecode64::encodeBase64(u("Ma")), u("TWE="));
    EXPECT_EQ(modEncodeDecode64::encodeBase64(u("M")), u("TQ=="));
    // Text goes in as Windows-1252 bytes: "ä" is 0xE4, "€" is 0x80.
    EXPECT_EQ(modEncodeDecode64::encodeBase64(u("ä")), u("5A=="));
    EXPECT_EQ(modEncodeDecode64::encodeBase64(u("€")), u("gA=="));
    EXPECT_EQ(modEncodeDecode64::encodeBase64(QString()), QString());
}

TEST_F(Base64Files, FilesAreEncodedInLinesOf72Characters)
{
    struct Case
    {
        int bytes;
        int lines;        // full lines of 72 characters, each ended by CR LF
        const char *tail; // what follows the last CR LF
    };
    // 54 bytes make exactly 72 characters, and the line end follows even then, so the last part is
    // empty. 55 bytes make 76: one full line and four characters ending in "==".
    const Case cases[] = {{54, 1, ""}, {55, 1, "=="}, {56, 1, "="},
                          {57, 1, ""}, {108, 2, ""},  {1, 0, "=="}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        const QByteArray data = bytesOfLength(c.bytes);
        const QString path = dataPath(QStringLiteral("bild.bin"));
        writeBytes(path, data);
        const QString b64 = modEncodeDecode64::encodeFileBase64(path);
        const QStringList parts = b64.split(u("\r\n"));
        // An ASSERT, since the loop below reads that many parts by index.
        ASSERT_EQ(parts.size(), c.lines + 1);
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(parts.at(i).size(), 72);
        EXPECT_TRUE(parts.last().endsWith(u(c.tail)));
        EXPECT_EQ(parts.last().size() % 4, 0);
        // The characters are standard Base64 of the bytes.
        EXPECT_EQ(parts.join(QString()).toLatin1(), data.toBase64());
        // Characters plus two for each line end. For 55 bytes: 4 * 19 = 76, and 76 / 72 = 1 full
        // line, so 76 + 2 = 78.
        EXPECT_EQ(b64.size(), 4 * ((c.bytes + 2) / 3) + 2 * ((4 * ((c.bytes + 2) / 3)) / 72));
    }
    // A file that cannot be read raises an error; an empty text would look like an empty file.
    EXPECT_THROW(modEncodeDecode64::encodeFileBase64(dataPath(QStringLiteral("fehlt.png"))),
                 SedimoError);
}

TEST(Guid, NewGuidStringsAreUpperCaseBracedAndDistinct)
{
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i) {
        const QString g = mCreateGUID::newGUIDString();
        // 32 digits, 4 hyphens and 2 braces.
        EXPECT_EQ(g.size(), 38);
        EXPECT_TRUE(form.match(g).hasMatch()) << g.toStdString();
        seen.insert(g);
    }
    EXPECT_EQ(seen.size(), 50);
}

class RegistryStore : public SedimoTest
{
protected:
    const QString key = QStringLiteral("Software\\Sedimo\\Test");
};

TEST_F(RegistryStore, RootsAndInvalidLocations)
{
    EXPECT_EQ(modRegistry::rootKeyOf(u("HKCR")), 0x80000000u);
    EXPECT_EQ(modRegistry::rootKeyOf(u("hkcu")), 0x80000001u);
    EXPECT_EQ(modRegistry::rootKeyOf(u("HKLM")), 0x80000002u);
    EXPECT_EQ(modRegistry::rootKeyOf(u("HKU")), 0x80000003u);
    EXPECT_EQ(modRegistry::rootKeyOf(u("HKCC")), 0x80000005u);
    EXPECT_EQ(modRegistry::rootKeyOf(u("HKDD")), 0x80000006u);
    // A path counts as a location only if the file exists; 0 stands for no usable location.
    EXPECT_EQ(modRegistry::rootKeyOf(dataPath(u("fehlt.ini"))), 0u);
    EXPECT_EQ(modRegistry::rootKeyOf(dataDir()), 0u); // a folder is no INI file
    EXPECT_EQ(modRegistry::rootKeyOf(QString()), 0u);

    FieldValue out;
    // An unusable location gives status 99, yet out still receives the default, so a caller that
    // ignores the status has a defined value.
    EXPECT_EQ(modRegistry::readValue(u("HKXX"), key, u("a"), u("S"), u("vorgabe"), out), 99);
    EXPECT_EQ(out.toString(), u("vorgabe"));
    EXPECT_EQ(modRegistry::writeValue(dataPath(u("fehlt.ini")), key, u("a"), u("S"), u("x")), 99);
    EXPECT_EQ(modRegistry::deleteValue(u("HKXX"), key, u("a")), 99);
}

TEST_F(RegistryStore, ValuesRoundTripByType)
{
    FieldValue out;
    // Status 2 reports a missing value, and out holds the default; 0 means found.
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Text"), u("S"), u("vorgabe"), out), 2);
    EXPECT_EQ(out.toString(), u("vorgabe"));

    EXPECT_EQ(modRegistry::writeValue(u("HKCU"), key, u("Text"), u("s"), u("Größe / 3")), 0);
    EXPECT_EQ(modRegistry::writeValue(u("HKCU"), key, u("Flag"), u("B"), true), 0);
    EXPECT_EQ(modRegistry::writeValue(u("HKCU"), key, u("Aus"), u("B"), false), 0);
    EXPECT_EQ(modRegistry::writeValue(u("HKCU"), key, u("Zahl"), u("D"), 40000), 0);
    // An unknown type letter reports 0 but stores nothing, as the reading of this name with status
    // 2 further down shows.
    EXPECT_EQ(modRegistry::writeValue(u("HKCU"), key, u("Nichts"), u("X"), 1), 0);

    // Names are matched without regard to case.
    EXPECT_EQ(modRegistry::readValue(u("hkcu"), key.toUpper(), u("TEXT"), u("S"), QString(), out),
              0);
    EXPECT_EQ(out.toString(), u("Größe / 3"));
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Flag"), u("B"), false, out), 0);
    // The type matters as well as the value: a flag has to come back as a flag, not as the number
    // 1 or 0.
    EXPECT_TRUE(out.isFlag() && out.toBool());
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Aus"), u("B"), true, out), 0);
    EXPECT_TRUE(out.isFlag() && !out.toBool());
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Zahl"), u("D"), 0, out), 0);
    EXPECT_EQ(out.toLong(), 40000);
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Nichts"), u("S"), u("v"), out), 2);
    // Locations are kept apart, and so are a value name and a sub-key of the same text.
    EXPECT_EQ(modRegistry::readValue(u("HKLM"), key, u("Text"), u("S"), u("v"), out), 2);
    // Creates a sub-key named like the existing value "Text". The readings below show that neither
    // hides the other, and that a backslash in a value name does not lead into the sub-key.
    EXPECT_EQ(modRegistry::writeValue(u("HKCU"), key + u("\\Text"), u("x/y"), u("S"), u("tief")),
              0);
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Text"), u("S"), u("v"), out), 0);
    EXPECT_EQ(out.toString(), u("Größe / 3"));
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Text\\x/y"), u("S"), u("v"), out), 2);

    // A value that is no 32-bit number is not written and not reported as written.
    EXPECT_NE(modRegistry::writeValue(u("HKCU"), key, u("Zahl"), u("D"), u("viel")), 0);
    // The refused write must leave the earlier number in place.
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Zahl"), u("D"), 0, out), 0);
    EXPECT_EQ(out.toLong(), 40000);

    EXPECT_EQ(modRegistry::deleteValue(u("HKCU"), key, u("zahl")), 0);
    EXPECT_EQ(modRegistry::readValue(u("HKCU"), key, u("Zahl"), u("D"), 7, out), 2);
    EXPECT_EQ(out.toLong(), 7);
    EXPECT_EQ(modRegistry::deleteValue(u("HKCU"), key, u("Zahl")), 0); // missing counts as done
}

TEST_F(RegistryStore, ShowsHiddenFilesOnlyWhenTheSettingSaysSo)
{
    const QString advanced = u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");
    // Nothing is stored yet, and that counts as hidden. Of the two values written below, 1
    // switches the display on and 2 switches it off.
    EXPECT_FALSE(modRegistry::showsHiddenFiles());
    ASSERT_EQ(modRegistry::writeValue(u("HKCU"), advanced, u("Hidden"), u("D"), 1), 0);
    EXPECT_TRUE(modRegistry::showsHiddenFiles());
    ASSERT_EQ(modRegistry::writeValue(u("HKCU"), advanced, u("Hidden"), u("D"), 2), 0);
    EXPECT_FALSE(modRegistry::showsHiddenFiles());
}

TEST_F(RegistryStore, IniFileLocations)
{
    const QString ini = dataPath(u("Tool.ini"));
    writeBytes(ini, QByteArray("; Kommentar\r\n[Pfade]\r\nZiel=C:\\Daten\r\nAnzahl=12abc\r\n"));
    EXPECT_EQ(modRegistry::rootKeyOf(ini), 1u);

    FieldValue out;
    // For text in an INI file the status is the length of the returned text: "C:\Daten" has 8
    // characters. The default "vorgabe" gives 7 in the same way, so the status does not tell a
    // found value from a missing one.
    EXPECT_EQ(modRegistry::readValue(ini, u("pfade"), u("ziel"), u("S"), u("v"), out), 8);
    EXPECT_EQ(out.toString(), u("C:\\Daten"));
    EXPECT_EQ(modRegistry::readValue(ini, u("Pfade"), u("Fehlt"), u("S"), u("vorgabe"), out), 7);
    EXPECT_EQ(out.toString(), u("vorgabe"));
    // Other types read the leading number as the status; the value keeps the default.
    EXPECT_EQ(modRegistry::readValue(ini, u("Pfade"), u("Anzahl"), u("D"), u("v"), out), 12);
    EXPECT_EQ(out.toString(), u("v"));
    EXPECT_EQ(modRegistry::readValue(ini, u("Pfade"), u("Fehlt"), u("D"), u("v"), out), 0);

    // Here 1 means written and 0 refused, the reverse of the registry roots, where 0 is success.
    // Deleting reports 0 for both kinds of location.
    EXPECT_EQ(modRegistry::writeValue(ini, u("Pfade"), u("Neu"), u("S"), u("Wert")), 1);
    EXPECT_EQ(modRegistry::readValue(ini, u("Pfade"), u("Neu"), u("S"), QString(), out), 4);
    EXPECT_EQ(out.toString(), u("Wert"));
    // A value that would break the file's lines is refused.
    EXPECT_EQ(modRegistry::writeValue(ini, u("Pfade"), u("Neu"), u("S"), u("a\r\nb")), 0);

    EXPECT_EQ(modRegistry::deleteValue(ini, u("Pfade"), u("Neu")), 0);
    EXPECT_EQ(modRegistry::readValue(ini, u("Pfade"), u("Neu"), u("S"), u("weg"), out), 3);
    EXPECT_EQ(out.toString(), u("weg"));
    // Writing and deleting must leave the comment, the section line and their CR LF ends at the
    // top of the file as they were.
    EXPECT_TRUE(readBytes(ini).startsWith("; Kommentar\r\n[Pfade]\r\n"));
}
