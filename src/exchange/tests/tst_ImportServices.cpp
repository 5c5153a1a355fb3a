/*
 * Checks three services of the import and export window against real files, the clock and a test
 * database: copying the newer of two files, estimating the remaining time, and wording the message
 * for an import conflict. The file tests place small files with chosen write times, run the
 * service, then read content, time and inode back. The database fixtures first empty the tables
 * whose rows they must control, so every expected text or copy follows from rows inserted here.
 * Messages are checked by taking a mark before the call and reading what was recorded since.
 */
#include "exchange/frmImEx.h"
#include "exchange/mHelper_dsstring.h"

#include "core/Module1_state.h"
#include "core/TextLiterals.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Recordset.h"
#include "testsupport/TestDb.h"
#include "testsupport/TestFixtures.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Asks the external stat command, so file times and inodes are read independently of Qt. It waits
// up to 20 seconds and returns an empty string if nothing reaches standard output.
QString stat(const char *format, const QString &path)
{
    QProcess p;
    p.start(u("stat"), {u("-c"), QString::fromLatin1(format), path});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A file with its content and a last-write time base + seconds.
void place(const QString &path, const QByteArray &content, qint64 seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    // The buffered bytes must reach the file before its time is set; a later write on closing
    // would replace the chosen time with the current one.
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1700000000 + seconds),
                              QFileDevice::FileModificationTime));
}

// Inverse of place(): a file placed with 100 reads back as 100.
qint64 secondsOf(const QString &path)
{
    return QFileInfo(path).lastModified().toSecsSinceEpoch() - 1700000000;
}

// Needs no database rows, so its tests are plain TEST_F cases and run once, not per backend.
class CopyNewerFile : public SedimoTest
{
};

TEST_F(CopyNewerFile, TheNewerOrTheOnlyFileReplacesTheOtherAndKeepsItsTime)
{
    struct Case
    {
        const char *what;
        const char *a; // content, nullptr: no file
        qint64 aTime;
        const char *b;
        qint64 bTime;
        const char *aAfter;
        const char *bAfter;
        qint64 timeAfter; // of both files when one was copied, else -1
    };
    // Only a strictly newer or a lone file is copied. With equal times of 100 both sides keep
    // their own content, even though "A" and "B" differ.
    const Case cases[] = {
        {"both missing", nullptr, 0, nullptr, 0, nullptr, nullptr, -1},
        {"same time, other content", "A", 100, "B", 100, "A", "B", -1},
        {"record file missing", nullptr, 0, "B", 100, "B", "B", 100},
        {"PDF copy missing", "A", 100, nullptr, 0, "A", "A", 100},
        {"record file newer", "A", 200, "B", 100, "A", "A", 200},
        {"PDF copy newer", "A", 100, "B", 200, "B", "B", 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString a = dataPath(u("archiv.pdf"));
        QString b = dataPath(u("pdf.pdf"));
        // All cases share the same two paths, so leftovers of the previous case must go before a
        // missing file can be tested.
        QFile::remove(a);
        QFile::remove(b);
        if (c.a)
            place(a, c.a, c.aTime);
        if (c.b)
            place(b, c.b, c.bTime);
        frmImEx::copyNewerFile(a, b);
        EXPECT_EQ(QFileInfo::exists(a), c.aAfter != nullptr);
        EXPECT_EQ(QFileInfo::exists(b), c.bAfter != nullptr);
        if (c.aAfter)
            EXPECT_EQ(readBytes(a), QByteArray(c.aAfter));
        if (c.bAfter)
            EXPECT_EQ(readBytes(b), QByteArray(c.bAfter));
        // With -1 nothing was copied: the files may be missing, or keep times that this row does
        // not check.
        if (c.timeAfter >= 0) {
            EXPECT_EQ(secondsOf(a), c.timeAfter);
            EXPECT_EQ(secondsOf(b), c.timeAfter);
            EXPECT_EQ(stat("%Y", a), stat("%Y", b));
        }
    }
}

TEST_F(CopyNewerFile, ADestinationThatCannotBeWrittenIsReportedWithItsName)
{
    QString a = dataPath(u("archiv.pdf"));
    // A folder of the copy's name: no file can take its place.
    QString b = dataPath(u("pdf.pdf"));
    QDir().mkpath(b);
    place(a, "A", 100);
    script({u("error: 1")});
    // The mark is taken after the setup, so only messages raised by the copy itself are counted.
    const int before = mark();
    frmImEx::copyNewerFile(a, b);
    ASSERT_EQ(kindsSince(before), QStringList{u("error")});
    EXPECT_TRUE(textsSince(before).first().contains(b));
    // The failed copy must leave both sides as they were: the folder still a folder, the source
    // still with its content.
    EXPECT_TRUE(QFileInfo(b).isDir());
    EXPECT_EQ(readBytes(a), QByteArray("A"));
}

TEST(RemainingTime, TheTimeOfTheTimedStepsGivesTheRestInSeconds)
{
    // The start lies 5,000 ms in the past. The first call is at step 10 of 100 with 10 steps
    // timed: 500 ms a step, 90 steps left, 45 s. At step 100 of 100 nothing is left, hence 0 s.
    const qint32 start = frmImEx::tickCount() - 5000;
    EXPECT_EQ(frmImEx::getRemainingTime(start, 10, 100, 10), u(" - verbleibende Zeit: ca. 45 s"));
    // 5,000 ms over 4 steps is 1,250 ms a step; 3 steps left are 3.75 s.
    EXPECT_EQ(frmImEx::getRemainingTime(start, 7, 10, 4), u(" - verbleibende Zeit: ca. 4 s"));
    EXPECT_EQ(frmImEx::getRemainingTime(start, 100, 100, 10), u(" - verbleibende Zeit: ca. 0 s"));
}

TEST(RemainingTime, TheClockRunsForward)
{
    const qint32 first = frmImEx::tickCount();
    QElapsedTimer t;
    t.start();
    // Spins until a second, independent clock has seen 20 ms pass; the tick count must have
    // advanced at least as far.
    while (t.elapsed() < 20) {
    }
    EXPECT_GE(frmImEx::tickCount() - first, 20);
}

// Gives each test an archive folder and a record folder of its own below the data path, and an
// empty source table.
class ImportServices : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base setup does not stop this function by itself, so it
        // must return before touching the database.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The archive path is static and outlives the test; it is kept here so that TearDown can
        // put it back.
        m_oldArchive = Module1::quellenarchivPath;
        Module1::quellenarchivPath = dataPath(u("Quellenarchiv/"));
        QDir().mkpath(Module1::quellenarchivPath);
        QDir().mkpath(dataPath(u("Blaetter")));
        execRaw(u("DELETE FROM tbQuelle"));
    }
    void TearDown() override
    {
        Module1::quellenarchivPath = m_oldArchive;
        FullSchemaDbTest::TearDown();
    }
    // Stores one source row with an empty drive. The texts go into the SQL unescaped, so folder
    // and name must not contain a single quote. Both are filled in by one arg() call, so a percent
    // sign with a digit in the folder is not taken for the name's placeholder.
    void source(int id, qint64 kind, const QString &folder, const QString &name)
    {
        execRaw(u("INSERT INTO tbQuelle (QuelleID, QuellenKatID, Laufwerk, Pfad, Name) "
                  "VALUES (%1, %2, '', '%3', '%4')")
                    .arg(id)
                    .arg(kind)
                    .arg(folder, name));
    }
    QString pdf(const QString &name) { return dataPath(u("PDF/")) + name; }
    QString m_oldArchive;
};

TEST_P(ImportServices, RecordSheetsAndTheirPdfCopiesEndWithTheSameTimeAndASecondRunCopiesNothing)
{
    QDir().mkpath(dataPath(u("PDF")));
    const QString folder = dataPath(u("Blaetter/"));
    // Rows of the first two kinds take part in the comparison; kind 77 does not, so its file must
    // get no copy in the PDF folder.
    source(1, 480089422, folder, u("holz.pdf"));
    source(2, 1264517025, folder, u("mauer.pdf"));
    source(3, 77, folder, u("anders.pdf"));
    place(folder + u("holz.pdf"), "holz neu", 200);
    place(pdf(u("holz.pdf")), "holz alt", 100);
    place(pdf(u("mauer.pdf")), "mauer", 300); // only in the PDF folder
    place(folder + u("anders.pdf"), "anders", 100);

    frmImEx::syncPDFQuellen();

    EXPECT_EQ(readBytes(pdf(u("holz.pdf"))), QByteArray("holz neu"));
    EXPECT_EQ(stat("%Y", pdf(u("holz.pdf"))), stat("%Y", folder + u("holz.pdf")));
    // No file at its stored place: the archive takes it under its name.
    EXPECT_FALSE(QFileInfo::exists(folder + u("mauer.pdf")));
    EXPECT_EQ(readBytes(Module1::quellenarchivPath + u("mauer.pdf")), QByteArray("mauer"));
    EXPECT_EQ(stat("%Y", pdf(u("mauer.pdf"))),
              stat("%Y", Module1::quellenarchivPath + u("mauer.pdf")));
    EXPECT_FALSE(QFileInfo::exists(pdf(u("anders.pdf"))));

    const QStringList files = {pdf(u("holz.pdf")), folder + u("holz.pdf"), pdf(u("mauer.pdf")),
                               Module1::quellenarchivPath + u("mauer.pdf")};
    // Inode and write time together reveal a second copy: a file put in place of the old one
    // normally has another inode, even if it carries the same time.
    QStringList inodes;
    for (const QString &f : files)
        inodes << stat("%i %Y", f);
    frmImEx::syncPDFQuellen();
    QStringList after;
    for (const QString &f : files)
        after << stat("%i %Y", f);
    EXPECT_EQ(after, inodes);
}

TEST_P(ImportServices, WithoutRecordSheetsOrPdfFolderNothingIsCopiedOrShown)
{
    const QString folder = dataPath(u("Blaetter/"));
    source(3, 77, folder, u("anders.pdf"));
    place(folder + u("anders.pdf"), "anders", 100);
    QDir().mkpath(dataPath(u("PDF")));
    const int before = mark();
    frmImEx::syncPDFQuellen();
    EXPECT_FALSE(QFileInfo::exists(pdf(u("anders.pdf"))));

    // Now a row of a compared kind exists but the folder does not. The run must neither create the
    // folder nor fall back to the working directory.
    QDir(dataPath(u("PDF"))).removeRecursively();
    source(1, 480089422, folder, u("holz.pdf"));
    place(folder + u("holz.pdf"), "holz", 100);
    frmImEx::syncPDFQuellen();
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("PDF"))));
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath(u("holz.pdf"))));
    EXPECT_TRUE(kindsSince(before).isEmpty());
}

TEST_P(ImportServices, ANameThatIsNotABareFileNameIsNeitherComparedNorCopied)
{
    // The subfolder and both files exist, so a copy would be possible; only the form of the name
    // keeps it from happening.
    QDir().mkpath(dataPath(u("PDF/sub")));
    const QString folder = dataPath(u("Blaetter/"));
    source(1, 480089422, folder, u("sub/blatt.pdf"));
    // Seen from the PDF folder as well as from the record folder, this name leads to the same file
    // directly under the data path, which must keep its time of 100.
    source(2, 480089422, folder, u("../ausserhalb.pdf"));
    place(pdf(u("sub/blatt.pdf")), "blatt", 100);
    place(dataPath(u("ausserhalb.pdf")), "aussen", 100);
    frmImEx::syncPDFQuellen();
    EXPECT_FALSE(QFileInfo::exists(Module1::quellenarchivPath + u("sub")));
    EXPECT_FALSE(QFileInfo::exists(folder + u("sub")));
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("Blaetter/ausserhalb.pdf"))));
    EXPECT_EQ(secondsOf(dataPath(u("ausserhalb.pdf"))), 100);
    EXPECT_EQ(QDir(Module1::quellenarchivPath).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(dataPath(u("PDF"))).entryList(QDir::Files), QStringList());
}

// Supplies the rows that the conflict messages look up: features 5, 7 and 8 are numbered 17a, 18
// and 19, and find group 3 is 12-4.
class ConflictText : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        execRaw(u("DELETE FROM tbBefund"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (5, '17a')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (7, '18')"));
        execRaw(u("INSERT INTO tbBefund (BfnID, BfnNr) VALUES (8, '19')"));
        // Unlike the other tables, tbAuswahl is not emptied first, so these ids must not collide
        // with rows already stored there.
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (900001, 'über')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (900002, 'unter')"));
        execRaw(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlKategorie) VALUES (900003, 'Tiefe')"));
        execRaw(u("DELETE FROM tbFundGrp"));
        execRaw(u("INSERT INTO tbFundGrp (FndGrpID, FndNr) VALUES (3, '12-4')"));
    }
    // A row as the merge hands it over: the columns in the table's order.
    static Recordset row(const QStringList &columns, const QVariantList &values)
    {
        // Values are set by position, so there must not be more of them than columns. Every column
        // is text, ids included. The final moveFirst() leaves the cursor on the single row.
        Recordset rs = Recordset::disconnected();
        for (const QString &c : columns)
            rs.appendField(c, QMetaType::QString, 255);
        rs.open();
        rs.addNew();
        for (int i = 0; i < values.size(); ++i)
            rs.setValue(i, FieldValue::fromVariant(values.at(i)));
        rs.update();
        rs.moveFirst();
        return rs;
    }
};

TEST_P(ConflictText, RelationsDetailsAndTicketCountsNameWhatTheyReferToAndEndWithALineBreak)
{
    const QStringList strat = {u("StratID"), u("StratBfnID"), u("StratBezugBfnID"),
                               u("StratAuswahlID")};
    // The local row comes first, the imported one second. The text starts with the feature in
    // StratBezugBfnID: 5 gives 17a, 900001 gives "über", and StratBfnID 7 gives 18.
    EXPECT_EQ(mHelper::getDSString(u("tbStrat"), row(strat, {1, 7, 5, 900001}),
                                   row(strat, {1, 8, 5, 900002})),
              u("Die Änderung in Tabelle Stratigraphie ist älter als der lokale Datensatz.\r\n"
                "Lokaler Datensatz: Bef. 17a über 18\r\n"
                "Zu importierender Datensatz: Bef. 17a unter 19\r\n"));
    const QStringList angabe = {u("BfnAngabeID"), u("BfnID"), u("BefAngabe")};
    // Only the local row is spelled out here; feature 8 and detail 900001 of the imported row do
    // not appear.
    EXPECT_EQ(mHelper::getDSString(u("tbBefAngabe"), row(angabe, {1, 7, 900003}),
                                   row(angabe, {1, 8, 900001})),
              u("Die Änderung in Tabelle Befundabgabe ist älter als der lokale Datensatz.\r\n"
                "Lokaler Datensatz: Bef. 18 Angabe: Tiefe\r\n"));
    const QStringList mengen = {u("FundGrpID"), u("FundZettelKatNr"), u("FndzettelKatMenge")};
    // The differing counts 2 and 4 stay out of the text; only the find number behind group 3 is
    // named.
    EXPECT_EQ(mHelper::getDSString(u("tbFndZettelMengen"), row(mengen, {3, 1, 2}),
                                   row(mengen, {3, 1, 4})),
              u("Die Änderung in der Tabelle Fundzettelmengen zu der Fundnummer 12-4 ist älter "
                "als der lokale Datensatz.\r\n"));
}

TEST_P(ConflictText, OtherTablesNameTheTableAndTheLocalDesignation)
{
    const QStringList befund = {u("BfnID"), u("BfnNr")};
    // The designation comes from the local row, so 17a appears and 17b does not. Unlike the texts
    // for relations, this one has no closing line break.
    EXPECT_EQ(mHelper::getDSString(u("tbBefund"), row(befund, {5, u("17a")}),
                                   row(befund, {5, u("17b")})),
              u("Die Änderung in Tabelle Befund von Datensatz 17a in der importierten Datei ist "
                "älter, als Ihre eigenen Änderungen."));
    // A null designation becomes empty text, which leaves two spaces in a row in the sentence.
    EXPECT_EQ(mHelper::getDSString(u("tbBefund"), row(befund, {5, QVariant()}),
                                   row(befund, {5, u("17b")})),
              u("Die Änderung in Tabelle Befund von Datensatz  in der importierten Datei ist "
                "älter, als Ihre eigenen Änderungen."));
}

TEST_P(ConflictText, AFeatureMissingFromTheDatabaseIsReportedAndContinueLeavesItOut)
{
    const QStringList strat = {u("StratID"), u("StratBfnID"), u("StratBezugBfnID"),
                               u("StratAuswahlID")};
    script({u("error: 1")});
    const int before = mark();
    // Feature 4711 is not stored. Its place after "über " stays empty, the rest of the message is
    // still built, and exactly one error is recorded.
    EXPECT_EQ(mHelper::getDSString(u("tbStrat"), row(strat, {1, 7, 5, 900001}),
                                   row(strat, {1, 4711, 5, 900001})),
              u("Die Änderung in Tabelle Stratigraphie ist älter als der lokale Datensatz.\r\n"
                "Lokaler Datensatz: Bef. 17a über 18\r\n"
                "Zu importierender Datensatz: Bef. 17a über \r\n"));
    EXPECT_EQ(kindsSince(before), QStringList{u("error")});
}

// A TEST_P case runs only once its fixture is instantiated, so a new parameterised fixture needs
// its own line here.
SEDIMO_DB_BACKENDS(ImportServices);
SEDIMO_DB_BACKENDS(ConflictText);

} // namespace
