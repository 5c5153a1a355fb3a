// Picture metadata through exiftool: the read's parsing of the tool's output
// (from stand-in tools that print canned text), refusals and failures, the
// write's arguments and outcome, and a round trip through the real tool.
#include "TestPictures.h"

#include "pictures/modEXIFTool.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {

// Gives the tests a small picture in a folder whose name holds a space, so a path that is not
// passed as one argument shows up. The tool is swapped through the module's tool path: standIn
// writes a script and sets it there, and printing builds on standIn for tools that only print.
class ExifTool : public SedimoTest
{
protected:
    void SetUp() override
    {
        SedimoTest::SetUp();
        m_picture = dataPath(QStringLiteral("mit Leerzeichen/bild.jpg"));
        QDir(dataDir()).mkpath(QStringLiteral("mit Leerzeichen"));
        TestPictures::write(m_picture, 20, 10);
    }
    void TearDown() override
    {
        // The tool path belongs to the module and outlives the fixture. Without this reset a later
        // test would still start this test's script, whose file belongs to this test's data.
        modEXIFTool::setToolPath(QString());
        SedimoTest::TearDown();
    }
    // A stand-in tool: a shell script with the body, set as the tool.
    QString standIn(const QString &body, const char *name = "exiftool")
    {
        const QString path = dataPath(QString::fromUtf8(name));
        writeBytes(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        // A newly written file has no execute permission. The owner's bit is added to those
        // already set, as the script could not be started without it.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        modEXIFTool::setToolPath(path);
        return path;
    }
    // A stand-in that prints the bytes as they are.
    void printing(const QByteArray &output)
    {
        // The output goes through a file and cat, not through the script's text. So CR, a missing
        // last line break and UTF-8 bytes reach the reader unchanged, with no shell quoting or
        // echo in between.
        const QString canned = dataPath(QStringLiteral("canned.txt"));
        writeBytes(canned, output);
        standIn(QStringLiteral("cat '%1'").arg(canned));
    }
    QString m_picture;
};

TEST_F(ExifTool, OutputLinesBecomeRowsSplitAtTheFirstColon)
{
    struct Case
    {
        const char *name;
        QByteArray output;
        // The bar separates the two expected cells, so a test value must not hold one. "|" stands
        // for a row whose tag and value are both empty.
        QStringList rows; // tag|value of rows 1, 2, ...
        const char *text;
    };
    // In the first case the tag loses its padding and the value keeps its later colons:
    // "2016:01:27 10:00:00". A line with a leading colon still takes up a table row, but
    // getXMPText passes over it, so two rows give one line of text.
    const Case cases[] = {
        {"first colon splits",
         "DateCreated                     : 2016:01:27 10:00:00\n",
         {"DateCreated|2016:01:27 10:00:00"},
         "DateCreated\t2016:01:27 10:00:00\r\n"},
        {"LF",
         "City : Koeln\nCreator : Strasse\n",
         {"City|Koeln", "Creator|Strasse"},
         "City\tKoeln\r\nCreator\tStrasse\r\n"},
        {"CR LF",
         "City : Koeln\r\nCreator : Strasse\r\n",
         {"City|Koeln", "Creator|Strasse"},
         "City\tKoeln\r\nCreator\tStrasse\r\n"},
        {"no final line break loses the last line",
         "City : Koeln\nCreator : Strasse",
         {"City|Koeln", "|"},
         "City\tKoeln\r\n"},
        {"leading colon: empty tag, left out of the text",
         ": frei\nCity : Koeln\n",
         {"|frei", "City|Koeln"},
         "City\tKoeln\r\n"},
        {"no colon: all tag",
         "Warnung ohne Doppelpunkt\n",
         {"Warnung ohne Doppelpunkt|"},
         "Warnung ohne Doppelpunkt\t\r\n"},
        {"UTF-8", "Title : K\xc3\xb6ln\n", {"Title|K\xc3\xb6ln"}, "Title\tK\xc3\xb6ln\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The reads follow one another on the same table, so each has to clear the one before. The
        // case without a final line break expects row 2 to be empty, although the CR LF case has
        // just left "Creator" there.
        printing(c.output);
        modEXIFTool::readXMP(m_picture);
        EXPECT_TRUE(modEXIFTool::xmpValid());
        EXPECT_EQ(modEXIFTool::xmpFileName(), m_picture);
        for (int i = 0; i < c.rows.size(); ++i) {
            const QStringList cell = c.rows.at(i).split(QLatin1Char('|'));
            // Rows and columns count from 1: column 1 is the tag, column 2 the value.
            EXPECT_EQ(modEXIFTool::xmpTags(i + 1, 1), cell.at(0)) << i + 1;
            EXPECT_EQ(modEXIFTool::xmpTags(i + 1, 2), cell.at(1)) << i + 1;
        }
        EXPECT_EQ(modEXIFTool::getXMPText(), QString::fromUtf8(c.text));
    }
}

TEST_F(ExifTool, LinesBeyondTheTableAreDropped)
{
    QByteArray output;
    // Tag100 to Tag600 take 50 bytes a line, and the whole output is just under 30,000 bytes. The
    // reader has to join lines that are cut between two chunks, or the count would be wrong.
    for (int i = 1; i <= 600; ++i)
        output += "Tag" + QByteArray::number(i) + " : " + QByteArray(40, 'x') + "\n";
    printing(output); // 600 lines come in many chunks
    modEXIFTool::readXMP(m_picture);
    ASSERT_TRUE(modEXIFTool::xmpValid());
    EXPECT_EQ(modEXIFTool::xmpTags(500, 1), QStringLiteral("Tag500"));
    // The table ends at row 500. Asking for a row past the end is allowed and gives an empty text.
    EXPECT_EQ(modEXIFTool::xmpTags(501, 1), QString());
    EXPECT_EQ(modEXIFTool::getXMPText().count(QStringLiteral("\r\n")), 500);
}

TEST_F(ExifTool, NoOutputMissingPictureAndMissingToolLeaveNoValidRead)
{
    // A valid read comes first, so that the failed reads below have a file name and a text to
    // clear.
    printing("City : Koeln\n");
    modEXIFTool::readXMP(m_picture);
    ASSERT_TRUE(modEXIFTool::xmpValid());

    for (const QByteArray &nothing : {QByteArray(), QByteArray("  \n")}) {
        printing(nothing);
        modEXIFTool::readXMP(m_picture);
        EXPECT_FALSE(modEXIFTool::xmpValid());
        EXPECT_EQ(modEXIFTool::xmpFileName(), QString());
        EXPECT_EQ(modEXIFTool::getXMPText(), QString());
    }

    // A missing picture: silent.
    printing("City : Koeln\n");
    modEXIFTool::readXMP(m_picture);
    modEXIFTool::readXMP(dataPath(QStringLiteral("fehlt.jpg")));
    EXPECT_FALSE(modEXIFTool::xmpValid());
    EXPECT_EQ(modEXIFTool::xmpFileName(), QString());
    EXPECT_EQ(lastDialogText(), QString());

    // A missing tool is named; the table keeps the earlier rows but no text.
    modEXIFTool::readXMP(m_picture);
    const QString missing = dataPath(QStringLiteral("kein/exiftool"));
    modEXIFTool::setToolPath(missing);
    // The answer has to be queued before the read, because the message box opens inside readXMP.
    script({QStringLiteral("msgbox: OK")});
    modEXIFTool::readXMP(m_picture);
    EXPECT_EQ(lastDialogText(), missing + QStringLiteral(" not found!"));
    EXPECT_EQ(modEXIFTool::exifToolPath(), missing);
    EXPECT_FALSE(modEXIFTool::xmpValid());
    // Old rows can outlast a failed read, so a filled cell is no sign of success. A caller has to
    // ask xmpValid first.
    EXPECT_EQ(modEXIFTool::xmpTags(1, 1), QStringLiteral("City"));
    EXPECT_EQ(modEXIFTool::getXMPText(), QString());
}

TEST_F(ExifTool, AToolThatCannotStartGivesNoOutputWithoutWaiting)
{
    // standIn is used here for the execute permission and the tool path. Its text is then
    // replaced, so the file exists and may be executed, and the start fails on the interpreter and
    // not on a missing tool.
    standIn(QString(), "kaputt");
    // An interpreter that does not exist: the program cannot be started.
    // (How soon it gives up: bench_pictures' ExifToolThatCannotStart.)
    writeBytes(modEXIFTool::toolPath(), "#!/nicht/vorhanden/sh\n");
    modEXIFTool::readXMP(m_picture);
    EXPECT_FALSE(modEXIFTool::xmpValid());
    EXPECT_FALSE(
        modEXIFTool::writeXMP({{QStringLiteral("MWG:City"), QStringLiteral("X")}}, m_picture));
}

TEST_F(ExifTool, WritePassesOneArgumentPerRowAndTellsTheToolsOutcome)
{
    const QString argsFile = dataPath(QStringLiteral("args.txt"));
    const QList<modEXIFTool::TagValue> rows{
        {QStringLiteral("MWG:City"), QStringLiteral("Köln")},
        {QStringLiteral("MWG:Creator"), QStringLiteral("Straße")},
        {QStringLiteral("MWG:Description"), QStringLiteral("Er sagte \"ja\" und 'nein'")},
        {QStringLiteral("MWG:Keywords"), QString()},
    };
    // The arguments must be the same for both exit codes. Just the result differs: 0 gives true, 3
    // gives false.
    for (int exitCode : {0, 3}) {
        SCOPED_TRACE(exitCode);
        // The script writes one argument per line, so a value split at a blank would show as extra
        // lines. arg() fills %1 and %2 and leaves printf's %s alone.
        standIn(QStringLiteral("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'; exit %2")
                    .arg(argsFile)
                    .arg(exitCode));
        EXPECT_EQ(modEXIFTool::writeXMP(rows, m_picture), exitCode == 0);
        // The rows come first in their order, then the option, then the picture. An empty value
        // still yields "-MWG:Keywords=". The empty last entry comes from the line break after the
        // last argument.
        EXPECT_EQ(
            QString::fromUtf8(readBytes(argsFile)).split(QLatin1Char('\n')),
            (QStringList{QStringLiteral("-MWG:City=Koeln"), QStringLiteral("-MWG:Creator=Strasse"),
                         QStringLiteral("-MWG:Description=Er sagte \"ja\" und 'nein'"),
                         QStringLiteral("-MWG:Keywords="), QStringLiteral("-overwrite_original"),
                         m_picture, QString()}));
    }
}

TEST_F(ExifTool, WriteOnAMissingPictureStartsNothing)
{
    // A false result alone would not show that the tool was left alone, since a tool that fails
    // gives false too. The marker file exists only if the script ran.
    const QString marker = dataPath(QStringLiteral("gestartet"));
    standIn(QStringLiteral("touch '%1'").arg(marker));
    EXPECT_FALSE(modEXIFTool::writeXMP({{QStringLiteral("MWG:City"), QStringLiteral("X")}},
                                       dataPath(QStringLiteral("fehlt.jpg"))));
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(ExifTool, ASecondCallWhileOneRunsIsRefused)
{
    const QString canned = dataPath(QStringLiteral("canned.txt"));
    writeBytes(canned, "City : Koeln\n");
    const QString marker = dataPath(QStringLiteral("geschrieben"));
    // The script tells a read from a write by its first argument: "-s" waits a second and prints,
    // anything else leaves the marker.
    standIn(QStringLiteral("case \"$1\" in -s) sleep 1; cat '%1';; *) touch '%2';; esac")
                .arg(canned, marker));
    bool called = false;
    // Both results start with the value that fails the test, so they pass only if the callback has
    // set them.
    bool validDuringRefusedRead = true;
    bool secondWrite = true;
    // The timer fires after 200 ms, while the read below still waits for the script's one-second
    // sleep. This works only because readXMP lets events run while it waits; otherwise called
    // would still be false when it is asserted.
    QTimer::singleShot(200, [&] {
        called = true;
        modEXIFTool::readXMP(m_picture);
        validDuringRefusedRead = modEXIFTool::xmpValid();
        secondWrite =
            modEXIFTool::writeXMP({{QStringLiteral("MWG:City"), QStringLiteral("X")}}, m_picture);
    });
    modEXIFTool::readXMP(m_picture);
    ASSERT_TRUE(called);
    EXPECT_FALSE(validDuringRefusedRead);
    EXPECT_FALSE(secondWrite);
    EXPECT_FALSE(QFile::exists(marker));
    // The running read ends as if alone.
    EXPECT_TRUE(modEXIFTool::xmpValid());
    EXPECT_EQ(modEXIFTool::getXMPText(), QStringLiteral("City\tKoeln\r\n"));
}

TEST_F(ExifTool, RoundTripThroughTheRealTool)
{
    const QString tool = outsideChecker(QStringLiteral("exiftool"));
    // outsideChecker has already marked the test as skipped or failed, so returning is enough.
    if (tool.isEmpty())
        return;
    const QList<modEXIFTool::TagValue> rows{
        {QStringLiteral("MWG:City"), QStringLiteral("Köln")},
        {QStringLiteral("MWG:Creator"), QStringLiteral("Straße")},
        {QStringLiteral("MWG:Description"), QStringLiteral("Fund \"A 17\", Nordprofil")},
    };
    ASSERT_TRUE(modEXIFTool::writeXMP(rows, m_picture));
    // Without -overwrite_original exiftool leaves a backup named bild.jpg_original beside the
    // picture, which this listing would show.
    EXPECT_EQ(QDir(dataPath(QStringLiteral("mit Leerzeichen"))).entryList(QDir::Files),
              QStringList{QStringLiteral("bild.jpg")});
    // The tool itself lists the tags here, so the write is checked without relying on the module's
    // own reader.
    const QString listed =
        checkerOutput(tool, {QStringLiteral("-s"), QStringLiteral("-XMP:ALL"), m_picture});
    const QStringList lines = listed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Gives the value of the first line with this tag. Taking everything from section 1 on keeps
    // further colons in the value, and "<fehlt>" makes a missing tag readable in the failure
    // message.
    const auto line = [&](const QString &tag) {
        for (const QString &l : lines)
            if (l.section(QLatin1Char(':'), 0, 0).trimmed() == tag)
                return l.section(QLatin1Char(':'), 1).trimmed();
        return QStringLiteral("<fehlt>");
    };
    EXPECT_EQ(line(QStringLiteral("City")), QStringLiteral("Koeln")) << listed.toStdString();
    EXPECT_EQ(line(QStringLiteral("Creator")), QStringLiteral("Strasse"));
    EXPECT_EQ(line(QStringLiteral("Description")), QStringLiteral("Fund \"A 17\", Nordprofil"));

    modEXIFTool::readXMP(m_picture);
    ASSERT_TRUE(modEXIFTool::xmpValid());
    QStringList read;
    // The loop stops at the first empty tag, which the table also gives past its last row.
    for (int i = 1; !modEXIFTool::xmpTags(i, 1).isEmpty(); ++i)
        read << modEXIFTool::xmpTags(i, 1) + QLatin1Char('=') + modEXIFTool::xmpTags(i, 2);
    EXPECT_TRUE(read.contains(QStringLiteral("City=Koeln"))) << read.join(' ').toStdString();
    EXPECT_TRUE(read.contains(QStringLiteral("Creator=Strasse")));
    EXPECT_TRUE(read.contains(QStringLiteral("Description=Fund \"A 17\", Nordprofil")));
    const QString text = modEXIFTool::getXMPText();
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(QLatin1Char('\n')));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), read.size());
}

} // namespace
