#include "core/IniFile.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDevice>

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
    EXPECT_EQ(readBytes(path()), QByteArray("[CADProg]\r\nName=AutoCAD\r\n"));
}

TEST_F(IniFileTest, WritesWindows1252WithCrLfLineEnds)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QStringLiteral("NameConvention"), QStringLiteral("Fläche"),
                          QStringLiteral("Planum ä")));
    EXPECT_EQ(readBytes(path()), QByteArray("[NameConvention]\r\nFl\xE4" "che=Planum \xE4\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("nameconvention"), QStringLiteral("FLÄCHE")),
              QStringLiteral("Planum ä"));
}

TEST_F(IniFileTest, UnrelatedLinesAreKeptAndNewKeyFollowsLastEntry)
{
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
    ASSERT_TRUE(ini.write(QStringLiteral("a"), QStringLiteral("neu"), QStringLiteral("4")));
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

TEST_F(IniFileTest, NewSectionIsAppendedAtTheEnd)
{
    writeBytes(path(), QByteArray("[A]\nx=1\n")); // LF only: read as well
    IniFile ini(path());
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    ASSERT_TRUE(ini.write(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("2")));
    EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, ReadTrimsUnquotesAndCutsTo254Characters)
{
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
    EXPECT_EQ(ini.read(s, QStringLiteral("dq")), QStringLiteral("  in Anführungszeichen "));
    EXPECT_EQ(ini.read(s, QStringLiteral("sq")), QStringLiteral("einfach"));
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
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("y")), QString());
    EXPECT_EQ(ini.read(QString(), QStringLiteral("x")), QString());
}

TEST_F(IniFileTest, KeysOfOneSectionDoNotLeakIntoTheNext)
{
    writeBytes(path(), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
    IniFile ini(path());
    EXPECT_EQ(ini.read(QStringLiteral("B"), QStringLiteral("x")), QString());
    ASSERT_TRUE(ini.write(QStringLiteral("B"), QStringLiteral("x"), QStringLiteral("3")));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(ini.read(QStringLiteral("B"), QStringLiteral("x")), QStringLiteral("3"));
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    IniFile ini(path());
    ASSERT_TRUE(ini.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    writeBytes(path(), QByteArray("[A]\r\nx=von au\xDF" "en\r\n"));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("von außen"));
}

TEST_F(IniFileTest, InputThatWouldBreakTheLineStructureIsRefused)
{
    writeBytes(path(), QByteArray("[A]\r\nx=1\r\n"));
    IniFile ini(path());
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
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.section) + " / " + c.key + " / " + c.value);
        EXPECT_FALSE(ini.write(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                               QString::fromUtf8(c.value)));
        EXPECT_EQ(readBytes(path()), QByteArray("[A]\r\nx=1\r\n"));
    }
}

TEST_F(IniFileTest, WriteThatCannotReachTheFileFailsAndStoresNothing)
{
    IniFile inMissingFolder(dataPath(QStringLiteral("gibtsnicht/Settings.ini")));
    EXPECT_FALSE(inMissingFolder.write(QStringLiteral("A"), QStringLiteral("x"),
                                       QStringLiteral("1")));
    EXPECT_EQ(inMissingFolder.read(QStringLiteral("A"), QStringLiteral("x")), QString());

    ASSERT_TRUE(QDir(dataDir()).mkdir(QStringLiteral("Ordner.ini")));
    IniFile folder(dataPath(QStringLiteral("Ordner.ini")));
    EXPECT_FALSE(folder.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(folder.read(QStringLiteral("A"), QStringLiteral("x")), QString());
    EXPECT_TRUE(QFileInfo(folder.path()).isDir());
}

TEST_F(IniFileTest, WriteToAReadOnlyFileFailsAndKeepsIt)
{
    writeBytes(path(), QByteArray("[A]\r\nx=1\r\n"));
    QFile::setPermissions(path(), QFileDevice::ReadOwner);
    QFile probe(path());
    if (probe.open(QIODevice::ReadWrite))
        GTEST_SKIP() << "running with rights that ignore file permissions";
    IniFile ini(path());
    // QSaveFile would replace the file through the folder: the file's own
    // protection must still hold.
    EXPECT_FALSE(ini.write(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("2")));
    EXPECT_EQ(ini.read(QStringLiteral("A"), QStringLiteral("x")), QStringLiteral("1"));
    QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
