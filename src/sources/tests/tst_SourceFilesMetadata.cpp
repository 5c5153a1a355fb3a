// Picture metadata of sources through the real exiftool: the eight tags
// written on saving a JPG or TIF source, nothing for other names, the tags
// shown on reading, and a missing tool.
#include "tst_SourceFiles.h"

#include "pictures/mHelpPic.h"
#include "pictures/modEXIFTool.h"
#include "pictures/tests/TestPictures.h"
#include "testsupport/OutsideChecker.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QPlainTextEdit>
#include <QProcess>

namespace {

class SourceFilesMetadata : public SourceFilesTest
{
protected:
    void SetUp() override
    {
        SourceFilesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_tool = outsideChecker(u("exiftool"));
        if (m_tool.isEmpty())
            return;
        execRaw(u("UPDATE tbAusgrab SET AsgStadt = 'Zürich' WHERE AsgID = 40"));
        source(501, "Bild", 40, 17);
        execRaw(u("UPDATE tbQuelle SET Pfad = '%1' WHERE QuelleID = 501").arg(elsewhere()));
        mHelpPic::setWriteMetaDataToPic(true);
    }
    void TearDown() override
    {
        mHelpPic::setWriteMetaDataToPic(false);
        modEXIFTool::setToolPath(QString());
        SourceFilesTest::TearDown();
    }
    // The MWG tags of a file as exiftool lists them.
    QMap<QString, QString> mwgTags(const QString &file)
    {
        QProcess p;
        p.start(m_tool, {u("-s"), u("-MWG:all"), file});
        p.waitForFinished(30000);
        QMap<QString, QString> tags;
        for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u("\n"))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0)
                tags.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
        }
        return tags;
    }
    // Saves the shown source with a changed origin.
    void saveWithOrigin(frmQuelle *w, const QString &origin)
    {
        ctl<QPlainTextEdit>(w, "txtHerkunft")->setPlainText(origin);
        click(w, "btnSpeichern");
    }
    QString m_tool;
};

TEST_P(SourceFilesMetadata, SavingAJpgWritesTheEightTagsWithoutABackup)
{
    if (m_tool.isEmpty())
        return;
    TestPictures::write(elsewhere() + u("bild.jpg"), 20, 10);
    const int opened = mark();
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    // The freshly written picture carries no tags: nothing is shown.
    EXPECT_EQ(textsSince(opened), QStringList());
    // The saved row is read again, and its new tags are shown.
    script({u("msgbox: OK")});
    saveWithOrigin(w, u("Grabungsfoto Müller"));
    EXPECT_TRUE(textsSince(opened).value(0).contains(u("City\tZuerich\r\n")));
    const QMap<QString, QString> tags = mwgTags(elsewhere() + u("bild.jpg"));
    EXPECT_EQ(tags.value(u("City")), u("Zuerich"));
    EXPECT_EQ(tags.value(u("Country")), u("Germany"));
    EXPECT_EQ(tags.value(u("Creator")), u("Grabungsfoto Mueller"));
    EXPECT_EQ(tags.value(u("Keywords")), u("Foto"));
    EXPECT_EQ(tags.value(u("Location")), u("Testgrabung"));
    const QDateTime modified =
        QDateTime::fromString(tags.value(u("ModifyDate")), u("yyyy:MM:dd HH:mm:ss"));
    ASSERT_TRUE(modified.isValid()) << tags.value(u("ModifyDate")).toStdString();
    EXPECT_LE(qAbs(modified.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_FALSE(QFileInfo::exists(elsewhere() + u("bild.jpg_original")));
    // Reading the source again shows its tags and leaves them on the
    // clipboard.
    const int m = mark();
    script({u("msgbox: OK")});
    w->showRecord();
    const QString shown = textsSince(m).value(0);
    EXPECT_TRUE(shown.contains(u("City\tZuerich\r\n"))) << shown.toStdString();
    EXPECT_EQ(QApplication::clipboard()->text(), shown);
}

TEST_P(SourceFilesMetadata, OtherFileNamesGetNoTags)
{
    if (m_tool.isEmpty())
        return;
    for (const char *name : {"bild.jpeg", "plan.pdf"}) {
        SCOPED_TRACE(name);
        if (QString::fromUtf8(name).endsWith(u(".pdf"))) {
            touch(elsewhere() + u(name), "%PDF-1.4\n%%EOF\n");
            // The tool's warning about the bare file comes with its output and
            // is shown on opening and on reading the saved row again.
            script({u("msgbox: OK"), u("msgbox: OK")});
        } else
            TestPictures::write(elsewhere() + u(name), 20, 10);
        execRaw(u("UPDATE tbQuelle SET Name = '%1' WHERE QuelleID = 501").arg(u(name)));
        frmQuelle *w = open(true);
        ASSERT_NE(w, nullptr);
        saveWithOrigin(w, u("Museum ") + u(name));
        EXPECT_EQ(stored("Herkunft", 501), u("Museum ") + u(name));
        EXPECT_FALSE(mwgTags(elsewhere() + u(name)).contains(u("City")));
    }
}

TEST_P(SourceFilesMetadata, MissingToolWritesNothingAndIsNamedOnReading)
{
    if (m_tool.isEmpty())
        return;
    TestPictures::write(elsewhere() + u("bild.jpg"), 20, 10);
    const QByteArray before = TestPictures::bytesOf(elsewhere() + u("bild.jpg"));
    const QString missing = dataPath(u("kein/exiftool"));
    modEXIFTool::setToolPath(missing);
    const int m = mark();
    script({u("msgbox: OK")});
    frmQuelle *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(textsSince(m), QStringList{missing + u(" not found!")});
    // Saving says nothing of the tool (reading the saved row again names it
    // once more).
    script({u("msgbox: OK")});
    saveWithOrigin(w, u("Museum"));
    EXPECT_EQ(stored("Herkunft", 501), u("Museum"));
    EXPECT_EQ(TestPictures::bytesOf(elsewhere() + u("bild.jpg")), before);
    EXPECT_EQ(textsSince(m).count(missing + u(" not found!")), textsSince(m).size());
}

SEDIMO_DB_BACKENDS(SourceFilesMetadata);

} // namespace
