/*
 * Checks IniFile against real files in the fixture's data folder: a test lays down bytes or writes
 * entries, then compares what read() returns and what is on disk. The first tests fix the format,
 * namely names matched without regard to case, Windows-1252 bytes, CRLF line ends and untouched
 * foreign lines. The next ones check that a refused or failed write changes nothing. The last ones
 * check the contents held in memory, which are shared by objects with the same path, follow the
 * class's own writes and must give way when another program changes the file. Inode numbers show
 * whether a file was replaced, and the fileLoads() counter shows whether it was read again.
 */
#include "core/IniFile.h"
#include "testsupport/TestFixtures.h"

#include "core/Cp1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

// The tests share one path, and the file does not exist until a test creates it, so a first
// write() also covers making a new file.
class IniFileTest : public SedimoTest
{
protected:
    QString path() const { return dataPath(QStringLiteral("Test.ini")); }
};

TEST_F(IniFileTest, NamesAreMatchedWithoutRegardToCase)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QStringLiteral("CADProg"), QStringLiteral("Name"),
                          QStringLiteral("NanoCAD")));
    EXPECT_EQ(ini.read(QStringLiteral("cadprog"), QStringLiteral("name")),
              QStringLiteral("NanoCAD"));
    // A second spelling addresses the same key: no second section, no second key.
    ASSERT_TRUE(ini.write(QStringLiteral("CadProg"), QStringLiteral("NAME"),
                          QStringLiteral("AutoCAD")));
    // The spelling written first stays in the file for both section and key; only the value is
    // replaced.
    EXPECT_EQ(readBytes(path()), QByteArray("[CADProg]\r\nName=AutoCAD\r\n"));
}

// The map saves its position at every redraw: a value stored as it stands
// leaves the file alone (the same file, not a rewritten copy), a changed one
// replaces it.
TEST_F(IniFileTest, AValueWrittenAsItStandsLeavesTheFileAlone)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QStringLiteral("LastPos"), QStringLiteral("X"), QStringLiteral("3,5")));
    // A rewrite puts a new file in the old one's place, which shows as a new inode. Contents alone
    // could not tell a skipped write from a rewrite with equal bytes.
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
    // Other spellings of the names must also be recognised as the stored entry, and a skipped
    // write still counts as success.
    EXPECT_TRUE(ini.write(QStringLiteral("lastpos"), QStringLiteral("x"), QStringLiteral("3,5")));
    struct stat same{};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);
    EXPECT_TRUE(ini.write(QStringLiteral("LastPos"), QStringLiteral("X"), QStringLiteral("4")));
    struct stat changed{};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &changed), 0);
    // The new file is made while the old one still exists, so it cannot have been given the same
    // inode number.
    EXPECT_NE(changed.st_ino, before.st_ino);
    EXPECT_EQ(readBytes(path()), QByteArray("[LastPos]\r\nX=4\r\n"));
}

TEST_F(IniFileTest, WritesWindows1252WithCrLfLineEnds)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QStringLiteral("NameConvention"), QStringLiteral("Fläche"),
                          QStringLiteral("Planum ä")));
    // The literal is split after \xE4 because the following "c" would otherwise be read as another
    // hex digit.
    EXPECT_EQ(readBytes(path()), QByteArray("[NameConvention]\r\nFl\xE4" "che=Planum \xE4\r\n"));
    // Case is ignored for umlauts too, not just for ASCII letters: "FLÄCHE" finds "Fläche".
    EXPECT_EQ(ini.read(QStringLiteral("nameconvention"), QStringLiteral("FLÄCHE")),
              QStringLiteral("Planum ä"));
}

TEST_F(IniFileTest, UnrelatedLinesAreKeptAndNewKeyFollowsLastEntry)
{
    // Mixes comments, an indented entry, a line without "=" and a blank line before the next
    // section, to show which of them a write may touch.
    writeBytes(path(), QByteArray("; Kommentar\r\n"
                                  "[A]\r\n"
                                  "  x = 1\r\n"
                                  "kein Eintrag\r\n"
                                  "y=2\r\n"
                                  "\r\n"
                                  "; zu B\r\n"
                                  "[B]\r\n"
                                  "z=3\r\n"));
    IniFile ini(path());
    // The new key goes behind "y=2", the last entry, not to the end of the section's lines.
    // Otherwise it would land below the blank line and the comment that introduces [B].
    ASSERT_TRUE(ini.write(QStringLiteral("a"), QStringLiteral("neu"), QStringLiteral("4")));
    // A changed entry is written anew as "x=5": the indent and the blanks around "=" go, but the
    // key keeps the file's spelling although "X" was passed.
    ASSERT_TRUE(ini.write(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("5")));
    EXPECT_EQ(readBytes(path()), QByteArray("; Kommentar\r\n"
                                            "[A]\r\n"
                                            "x=5\r\n"
                                            "kein Eintrag\r\n"
                                            "y=2\r\n"
                                            "neu=4\r\n"
                                            "\r\n"
                                            "; zu B\r\n"
                                            "[B]\r\n"
                                            "z=3\r\n"));
}

// Several keys of a section in one rewrite: the file one write after the
// other would leave, or the file as it stands when no value changes.
TEST_F(IniFileTest, EntriesWrittenTogetherGiveTheFileOfWritingThemInTurn)
{
    const QByteArray start("; Kommentar\r\n"
                           "[LastPos]\r\n"
                           "x=1\r\n"
                           "kein Eintrag\r\n"
                           "Zoom=0,5\r\n"
                           "[B]\r\n"
                           "z=3\r\n");
    using Entries = QList<std::pair<QString, QString>>;
    // In the first case X replaces x=1, Y is added after Zoom, and zoom already has its value. In
    // the last case both spellings mean one key, so the later value, 5, must win.
    const struct
    {
        const char *name;
        QString section;
        Entries entries;
    } cases[] = {
        {"a changed, a new and an unchanged key", QStringLiteral("lastpos"),
         {{QStringLiteral("X"), QStringLiteral("2,25")},
          {QStringLiteral("Y"), QStringLiteral("-3")},
          {QStringLiteral("zoom"), QStringLiteral("0,5")}}},
        {"a new section", QStringLiteral("Neu"),
         {{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}}},
        {"one key twice", QStringLiteral("B"),
         {{QStringLiteral("z"), QStringLiteral("4")}, {QStringLiteral("Z"), QStringLiteral("5")}}},
    };
    const QString inTurn = dataPath(QStringLiteral("InTurn.ini"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), start);
        writeBytes(inTurn, start);
        // Both files start from the same bytes; this one gets single writes and serves as the
        // model for the combined write.
        IniFile one(inTurn);
        for (const auto &[key, value] : c.entries)
            ASSERT_TRUE(one.write(c.section, key, value));
        IniFile together(path());
        ASSERT_TRUE(together.write(c.section, c.entries));
        EXPECT_EQ(readBytes(path()), readBytes(inTurn));
        for (const auto &[key, value] : c.entries)
            EXPECT_EQ(together.read(c.section, key), one.read(c.section, key));
    }

    // Nothing changed: the same file, not a rewritten copy.
    writeBytes(path(), start);
    struct stat before{};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &before), 0);
    IniFile ini(path());
    EXPECT_TRUE(ini.write(QStringLiteral("LastPos"),
                          Entries{{QStringLiteral("X"), QStringLiteral("1")},
                                  {QStringLiteral("Zoom"), QStringLiteral("0,5")}}));
    struct stat same{};
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &same), 0);
    EXPECT_EQ(same.st_ino, before.st_ino);

    // One entry that cannot be stored: none is, the file is kept.
    EXPECT_FALSE(ini.write(QStringLiteral("LastPos"),
                           Entries{{QStringLiteral("X"), QStringLiteral("7")},
                                   {QStringLiteral("Y"), QStringLiteral("\u20AC\u4E00")}}));
    // A key with "=" in it would be split in the wrong place when read, so it is refused like the
    // unstorable character above.
    EXPECT_FALSE(ini.write(QStringLiteral("LastPos"),
                           Entries{{QStringLiteral("X"), QStringLiteral("7")},
                                   {QStringLiteral("a=b"), QStringLiteral("1")}}));
    // An empty list is refused as well, unlike a list whose values are already stored.
    EXPECT_FALSE(ini.write(QStringLiteral("LastPos"), Entries{}));
    // X=7 would have been valid in both refused lists. That it is missing shows that no entry is
    // applied until the whole list has passed.
    EXPECT_EQ(readBytes(path()), start);
}

TEST_F(IniFileTest, NewSectionIsAppendedAtTheEnd)
{
    writeBytes(path(), QByteArray("[A]\nx=1\n")); // LF only: read as well
    IniFile ini(path());
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_TRUE(ini.write(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("2")));
    // The rewrite turns the old LF line ends into CRLF too, so the file does not end up with mixed
    // ones.
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, ReadTrimsUnquotesAndCutsTo254Characters)
{
    // Longer than the 254 characters that a read returns.
    const QByteArray longValue(300, 'v');
    writeBytes(path(), QByteArray("[S]\r\n"
                                  "blank =   mit Blanks  \r\n"
                                  "dq=\"  in Anf\xFChrungszeichen \"\r\n"
                                  "sq='einfach'\r\n"
                                  "half=\"offen\r\n"
                                  "lang=") + longValue + QByteArray("\r\n"));
    IniFile ini(path());
    const QString s = QStringLiteral("S");
    EXPECT_EQ(ini.read(s, QStringLiteral("blank")), QStringLiteral("mit Blanks"));
    // The pair of quotes is taken off, and the blanks inside it are not trimmed afterwards. This
    // is how a value can keep blanks at its ends.
    EXPECT_EQ(ini.read(s, QStringLiteral("dq")), QStringLiteral("  in Anführungszeichen "));
    EXPECT_EQ(ini.read(s, QStringLiteral("sq")), QStringLiteral("einfach"));
    // A quote without a partner belongs to the value.
    EXPECT_EQ(ini.read(s, QStringLiteral("half")), QStringLiteral("\"offen"));
    EXPECT_EQ(ini.read(s, QStringLiteral("lang")), QString(254, QLatin1Char('v')));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty)
{
    IniFile missing(dataPath(QStringLiteral("fehlt.ini")));
    EXPECT_EQ(missing.read(QStringLiteral("A"), QStringLiteral("x")), QString());
    EXPECT_FALSE(QFile::exists(missing.path())); // reading creates nothing

    writeBytes(path(), QByteArray("x=vor jeder Sektion\r\n[A]\r\nx=1\r\n; y=2\r\n"));
    IniFile ini(path());
    EXPECT_EQ(ini.read(QStringLiteral("B"), QStringLiteral("x")), QString());
    // A line that begins with a semicolon is a comment, even if it looks like an entry.
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("y")), QString());
    // An empty section name does not reach the entries above the first section header.
    EXPECT_EQ(ini.read(QString(), QStringLiteral("x")), QString());
}

TEST_F(IniFileTest, KeysOfOneSectionDoNotLeakIntoTheNext)
{
    writeBytes(path(), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
    IniFile ini(path());
    // The search must stop at the next section header and not fall back on the x of [A].
    EXPECT_EQ(ini.read(QStringLiteral("B"), QStringLiteral("x")), QString());
    // For the same reason, the write adds an x to [B] and leaves the one in [A] alone.
    ASSERT_TRUE(ini.write(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("3")));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(ini.read(QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("3"));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    // Changes the file without going through the object, which has just stored "1" itself and must
    // not answer from that. The literal is split because "e" is a hex digit.
    writeBytes(path(), QByteArray("[A]\r\nx=von au\xDF" "en\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("von außen"));
}

TEST_F(IniFileTest, InputTheFileCannotHoldIsRefusedAndTheFileKept)
{
    writeBytes(path(), QByteArray("[A]\r\nx=1\r\n"));
    IniFile ini(path());
    // The first rows would change the file's structure. A line break in a value could open a
    // section of its own, "x=y" with value 1 would read as key x with value "y=1", "]" would end
    // the section name early, and a key "[B]" would look like a header.
    const struct
    {
        const char *section;
        const char *key;
        const char *value;
    } cases[] = {
        {"A", "x", "1\r\n[Colors]\r\nSchriftAn=0"},
        {"A", "x", "zwei\nZeilen"},
        {"A", "x=y", "1"},
        {"A]", "x", "1"},
        {"A\nB", "x", "1"},
        {"", "x", "1"},
        {"A", "", "1"},
        {"A", "[B]", "1"},
        // Characters without a Windows-1252 byte would come back as "?".
        {"A", "x", "/daten/Łódź-Раскоп"},
        {"A", "x", "ő"}, // Hungarian, not in Western European
        {"A", "x", "発掘"},
        {"A", "x", "Grabung 😀"}, // beyond the 16-bit plane
        {"A", "Łódź", "1"},
        {"Раскоп", "x", "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        EXPECT_FALSE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                               QString::fromUtf8(c.value)));
        // Bytes and read() are both checked, since a refused value must reach neither the file nor
        // the contents in memory.
        EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nx=1\r\n"));
        EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    }
    EXPECT_FALSE(IniFile::canStore(QString::fromUtf8("Łódź")));
    EXPECT_FALSE(IniFile::canStore(QStringLiteral("zwei\nZeilen")));
    // The dash and the euro sign lie outside Latin-1 but have a byte in Windows-1252, so they can
    // be stored.
    EXPECT_TRUE(IniFile::canStore(QString::fromUtf8("Grabung Süd – € 5")));
}

TEST_F(IniFileTest, AValueReadsBackUnchangedOnlyWhenReadingGivesItBackAsWritten)
{
    // There are two ways to fail. Outer blanks, enclosing quotes and the extra character are
    // stored but come back altered, because read() trims, unquotes and cuts. A foreign character
    // or a line break is not stored at all. The apostrophe in the second row is harmless because
    // it does not enclose the value.
    const struct
    {
        const char *name;
        QString value;
        bool unchanged;
    } cases[] = {
        {"a folder", QStringLiteral("/daten/Grabung 1/"), true},
        {"umlauts, euro and an apostrophe", QString::fromUtf8("/daten/Süd € O'Neill"), true},
        {"empty", QString(), true},
        {"the longest value", QString(IniFile::MaxValueLength, QLatin1Char('x')), true},
        {"one character more", QString(IniFile::MaxValueLength + 1, QLatin1Char('x')), false},
        {"a blank at the end", QStringLiteral("/daten/Grabung "), false},
        {"a blank at the start", QStringLiteral(" /daten"), false},
        {"in quotes", QStringLiteral("\"/daten\""), false},
        {"in single quotes", QStringLiteral("'daten'"), false},
        {"outside the code page", QString::fromUtf8("/daten/Łódź"), false},
        {"a line break", QStringLiteral("/daten/zwei\nZeilen"), false},
    };
    IniFile ini(path());
    // All cases write the same key, so after a refused write the previous case's value is still
    // there. The value is therefore read back only when the write succeeded.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IniFile::readsBackUnchanged(c.value), c.unchanged);
        // What the answer promises: the stored value comes back whole.
        if (ini.write(QStringLiteral("Path"), QStringLiteral("DBFolder"), c.value))
            EXPECT_EQ(ini.read(QStringLiteral("Path"), QStringLiteral("DBFolder")) == c.value,
                      c.unchanged);
        else
            EXPECT_FALSE(c.unchanged);
    }
}

TEST_F(IniFileTest, WriteThatCannotReachTheFileFailsAndStoresNothing)
{
    // The missing folder is not created; the write simply fails.
    IniFile inMissingFolder(dataPath(QStringLiteral("gibtsnicht/Settings.ini")));
    EXPECT_FALSE(inMissingFolder.write(QStringLiteral("A"), QStringLiteral("x"),
                                       QStringLiteral("1")));
    // An empty result shows that the failed value was not kept in memory either.
    EXPECT_EQ(inMissingFolder.read(QStringLiteral("A"), QStringLiteral("x")), QString());

    // A folder that bears the file's name can be neither read nor replaced, and it must still be a
    // folder afterwards.
    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("Ordner.ini")));
    IniFile folder(dataPath(QStringLiteral("Ordner.ini")));
    EXPECT_FALSE(folder.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(folder.read(QStringLiteral("A"), QStringLiteral("x")), QString());
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

TEST_F(IniFileTest, WriteToAReadOnlyFileFailsAndKeepsIt)
{
    writeBytes(path(), QByteArray("[A]\r\nx=1\r\n"));
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner));
    // The superuser may write to a file in spite of its permission bits, so the check has to run
    // with ordinary rights. An ASSERT that fails in the lambda leaves only the lambda, and the
    // permissions are still reset below.
    asOrdinaryUser([this] {
        // Confirms that the protection works here at all; without it, the refusal expected below
        // would prove nothing.
        QFile probe(path());
        ASSERT_FALSE(probe.open(QIODevice::ReadWrite)) << "the file's protection does not hold";
        IniFile ini(path());
        EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
        // QSaveFile would replace the file through the folder: the file's own
        // protection must still hold.
        EXPECT_FALSE(ini.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
        EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
        EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nx=1\r\n"));
    });
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(IniFileTest, EveryWindows1252CharacterRoundTripsExactly)
{
    // All 256 characters but the two line ends, sixteen to a value between
    // two letters (so that blanks are not trimmed away); the names carry
    // them as well, but for the few that have a meaning there.
    QString all;
    // That gives 254 characters. Bytes to which Windows-1252 assigns no character are included, so
    // each of them needs a decoded form that encodes to the same byte again.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            all += Cp1252::decode(QByteArray(1, char(b)));
    }
    IniFile ini(path());
    QList<QPair<QString, QString>> stored;
    // The 254 characters make fifteen values of sixteen and a last one of fourteen, under the keys
    // k0, k16 and so on up to k240.
    for (int i = 0; i < all.size(); i += 16) {
        const QString key = QStringLiteral("k%1").arg(i);
        const QString value = QLatin1Char('<') + all.mid(i, 16) + QLatin1Char('>');
        ASSERT_TRUE(IniFile::canStore(value)) << i;
        ASSERT_TRUE(ini.write(QStringLiteral("Zeichen"), key, value)) << i;
        stored.append({key, value});
    }
    // Starting after the blank drops the control characters and the blank itself. The three signs
    // removed next would end a key or mark a section.
    const QString names = QString(all.mid(all.indexOf(QLatin1Char(' ')) + 1))
                              .remove(QLatin1Char('='))
                              .remove(QLatin1Char(']'))
                              .remove(QLatin1Char('['));
    ASSERT_TRUE(ini.write(QStringLiteral("S") + names, QStringLiteral("K") + names,
                          QStringLiteral("<alle>")));

    // The bytes on disk are the code page's, one per character.
    const QByteArray bytes = readBytes(path());
    QByteArray expected;
    // Built in the same order as the characters above, so each slice of sixteen bytes lines up
    // with one stored value.
    for (int b = 0; b < 256; ++b) {
        if (b != '\r' && b != '\n')
            expected += char(b);
    }
    for (int i = 0; i < expected.size(); i += 16)
        EXPECT_TRUE(bytes.contains(QByteArray('<' + expected.mid(i, 16) + ">\r\n"))) << i;

    // Read back from the file itself, by another path to it, not from what
    // the writer keeps in memory.
    ASSERT_TRUE(QFile::copy(path(), dataPath(QStringLiteral("Kopie.ini"))));
    // This path has not been read before, so its contents have to come from the disk.
    IniFile copy(dataPath(QStringLiteral("Kopie.ini")));
    for (const auto &[key, value] : stored) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ(copy.read(QStringLiteral("zeichen"), key), value);
        EXPECT_EQ(ini.read(QStringLiteral("Zeichen"), key), value);
    }
    EXPECT_EQ(copy.read(QStringLiteral("S") + names, QStringLiteral("K") + names),
              QStringLiteral("<alle>"));
}

// The settings file of a long-used installation: many sections, read by
// many getters at every start.
class IniFileMemoryTest : public IniFileTest
{
protected:
    // A file of about the given size whose every line is an entry; it was
    // last changed an hour ago.
    void writeLargeFile(int megabytes)
    {
        QByteArray bytes;
        bytes.reserve(megabytes * 1024 * 1024 + 1024);
        // The size is checked before each section, so the last one is always complete and the file
        // ends a little above the target.
        for (int s = 0; bytes.size() < megabytes * 1024 * 1024; ++s) {
            bytes += "[Abschnitt" + QByteArray::number(s) + "]\r\n";
            for (int k = 0; k < 100; ++k)
                bytes += "Schl\xfcssel" + QByteArray::number(k) + "=Wert " + QByteArray::number(s) +
                         "/" + QByteArray::number(k) + "\r\n";
        }
        // Placed at the very end, so finding it takes the whole file.
        bytes += "[UserData]\r\nMaxBackup=12\r\n";
        writeBytes(path(), bytes);
        // The age matters: a file changed only moments ago is read again each time, and the load
        // count would not stay at one.
        setChanged(QDateTime::currentDateTime().addSecs(-3600));
    }
    void setChanged(const QDateTime &when)
    {
        // setFileTime() needs an open file. ReadWrite does not truncate, so the contents stay.
        // Call this after writing, since a write sets the time anew.
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
};

TEST_F(IniFileMemoryTest, AHugeFileIsReadOnceForAllReadsAndOwnWrites)
{
    writeLargeFile(10);
    // The counter runs on across tests, so only the difference from here on counts.
    const quint64 before = IniFile::fileLoads();
    // A section takes roughly 2.6 KB, so ten megabytes hold about 4000 of them and the 500 asked
    // for here all exist.
    for (int i = 0; i < 500; ++i) {
        IniFile ini(path()); // every getter makes its own
        ASSERT_EQ(ini.read(QStringLiteral("abschnitt%1").arg(i), QStringLiteral("SCHLÜSSEL7")),
                  QStringLiteral("Wert %1/7").arg(i));
    }
    EXPECT_EQ(IniFile(path()).read(QStringLiteral("UserData"), QStringLiteral("MaxBackup")),
              QStringLiteral("12"));
    // One load for 501 objects: the contents in memory go with the path, not with the object.
    EXPECT_EQ(IniFile::fileLoads() - before, 1u);

    // Our own writes keep what is in memory up to date.
    IniFile ini(path());
    ASSERT_TRUE(
        ini.write(QStringLiteral("UserData"), QStringLiteral("maxbackup"), QStringLiteral("0")));
    ASSERT_TRUE(ini.write(QStringLiteral("Neu"), QStringLiteral("x"), QStringLiteral(" 1 ")));
    EXPECT_EQ(ini.read(QStringLiteral("userdata"), QStringLiteral("MaxBackup")),
              QStringLiteral("0"));
    // Written as " 1 " but read as "1": an answer from memory must be trimmed just like one from
    // the file.
    EXPECT_EQ(ini.read(QStringLiteral("NEU"), QStringLiteral("X")), QStringLiteral("1"));
    EXPECT_EQ(ini.read(QStringLiteral("Abschnitt3"), QStringLiteral("Schlüssel99")),
              QStringLiteral("Wert 3/99"));
    // Still one, although the writes have given the file a fresh time. A write must therefore
    // renew what is remembered about the file, or the next read would load it again.
    EXPECT_EQ(IniFile::fileLoads() - before, 1u);
}

TEST_F(IniFileMemoryTest, AChangeByAnotherProgramIsSeenAtTheNextRead)
{
    const QByteArray before("[A]\r\nx=alt\r\n");
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Each case hides some of the signs of a change. "alt" and "neu" have the same length, so in
    // the first case the size does not help; in the third neither size nor modification time does,
    // and the file must be recognised as a different one.
    const struct
    {
        const char *name;
        std::function<void()> change;
        const char *expected;
    } cases[] = {
        {"rewritten in place with the same size", [&] { writeBytes(path(), "[A]\r\nx=neu\r\n"); },
         "neu"},
        {"rewritten in place with another size",
         [&] { writeBytes(path(), "[A]\r\nx=viel neuer\r\n"); }, "viel neuer"},
        {"replaced by another file of the same size and time",
         [&] {
             const QString other = dataPath(QStringLiteral("anders.ini"));
             writeBytes(other, "[A]\r\nx=neu\r\n");
             QFile f(other);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
             // Closed before the rename, so that the time just set is final when the file takes
             // the other's place.
             f.close();
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(),
                                QFile::encodeName(path()).constData()),
                       0);
         },
         "neu"},
        {"deleted", [&] { ASSERT_TRUE(QFile::remove(path())); }, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path(), before);
        // With an old time the file counts as unchanged while its stamp stays the same, so the
        // change made below has to be noticed by comparing stamps.
        setChanged(anHourAgo);
        IniFile ini(path());
        ASSERT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("alt"));
        // The second read can be answered from memory, so the change below meets contents that are
        // already held.
        ASSERT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("alt"));
        c.change();
        EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")),
                  QString::fromUtf8(c.expected));
        // A new object must not bring back the outdated contents for this path either.
        EXPECT_EQ(IniFile(path()).read(QStringLiteral("A"), QStringLiteral("x")),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(IniFileMemoryTest, AFileChangedTwiceWithinTheFileSystemsTimeStepIsReadAgain)
{
    // The second change keeps size, file and modification time of the first,
    // as two changes within one step of the file system's clock do.
    const QDateTime justNow = QDateTime::currentDateTime();
    writeBytes(path(), "[A]\r\nx=eins\r\n");
    setChanged(justNow);
    IniFile ini(path());
    ASSERT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("eins"));
    // A file changed this recently is not taken as unchanged by its stamp.
    const quint64 loads = IniFile::fileLoads();
    ASSERT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("eins"));
    // The file is loaded again although nothing has changed, which is the price for not missing a
    // second change within the same time step.
    EXPECT_EQ(IniFile::fileLoads() - loads, 1u);
    // "zwei" is as long as "eins" and goes into the same file.
    writeBytes(path(), "[A]\r\nx=zwei\r\n");
    // Puts back the earlier time, so the stamp equals the one already seen. Only the rule that
    // recent files are read again can reveal the new value.
    setChanged(justNow);
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("zwei"));
}
