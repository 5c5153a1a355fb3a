/*
 * Runs the audit log (tbProtokoll) and the deletion protocol (tbStratDelProt) against a database,
 * from writing a row to pruning, exporting and editing it. Rows come from mHelper::writeProtokoll
 * or, where their age matters, from raw inserts; Module1 or the frmProt viewer then acts on them,
 * and the tests compare the remaining rows and the bytes of the written files. The fixture sets
 * the audit clock, the signed-in user and the protocol kind, which are shared by the whole
 * program, and puts them back afterwards. Answers to dialogs are scripted before the call that
 * opens them.
 */
#include "testsupport/TestDb.h"

#include "core/Module1_connection.h"
#include "core/Module1_settings.h"
#include "core/Navigation_values.h"
#include "core_ui/RecordsetTableModel.h"
#include "core/SedimoError.h"
#include "core/db/Module1_auditlog.h"
#include "core/db/mDBHelper_delprot.h"
#include "core/db/mHelper_protokoll.h"
#include "core_ui/frmProt.h"
#include "core/mHelper.h"
#include "core/TextLiterals.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

// The moment the audit clock reports in these tests. With 10 days to keep, the limit is 2026-12-06
// 10:30:15, which also appears in the archive's file name.
const QDateTime FixedNow(QDate(2026, 12, 16), QTime(10, 30, 15));

QString sqlTime(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The lines of a "|" file without their CR LF ends; fails on a line without one.
QStringList crlfLines(const QByteArray &bytes)
{
    // Cuts by hand instead of using split, so that a last line without its end is noticed.
    // "a\r\nb\r\n" gives two lines and no empty third one; empty input gives an empty list.
    QStringList lines;
    QByteArray rest = bytes;
    while (!rest.isEmpty()) {
        const int end = rest.indexOf("\r\n");
        if (end < 0) {
            ADD_FAILURE() << "line without CR LF: " << rest.constData();
            // The loop has to stop here: with no end found, rest would never get shorter.
            break;
        }
        // Latin-1 agrees with Windows-1252 for letters such as "ä" (0xE4) but not for 0x80 to
        // 0x9F, where "€" lies. Expected texts must keep to characters that both share.
        lines << QString::fromLatin1(rest.left(end));
        rest = rest.mid(end + 2);
    }
    return lines;
}

// The tests are parameterised by database kind, so each runs once for every backend named at the
// end. kind() tells a test which one it is on.
class AuditLog : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or return in the base set-up ends only that function. Without this check the
        // statements below would run without a usable database.
        if (IsSkipped())
            return;
        // Gives the tests two known users: 1, called Admin, who may edit and shorten, and 3, with
        // no rights.
        execRaw(u("UPDATE tbUser SET UserName = 'Admin' WHERE UserID = 1"));
        execRaw(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (3, 'Müller', 0)"));
        // Kept for TearDown, because one test switches the kind.
        m_protocolKind = mDBHelper::deleteProtocolKind();
        Module1::setAuditClock([] { return FixedNow; });
        Navigation::setAktUserID(1);
    }
    void TearDown() override
    {
        // The viewer goes first, while the database its recordset came from is still set up.
        // Deleting null is harmless when a test opened none.
        delete frmProt::openViewer();
        Module1::setAuditClock({});
        mDBHelper::setDeleteProtocolKind(m_protocolKind);
        Navigation::setAktUserID(0);
        FullSchemaDbTest::TearDown();
    }

    // Inserts a row with a chosen time, which writeProtokoll does not offer. The text is placed
    // between SQL quotes as it is, so label and vorgang must contain no single quote. The
    // three-argument arg() fills all places in one pass, so a "%2" inside a label would stay
    // untouched.
    void auditRow(const QString &label, const QDateTime &when, const QString &vorgang = u("geändert"))
    {
        execRaw(u("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang, "
                  "lastChange) VALUES ('tbBefund', 20, '%1', 1, 'Admin', '%2', '%3')")
                    .arg(label, vorgang, sqlTime(when)));
    }
    // A null QString becomes SQL NULL, while an empty one would be stored as empty text. The
    // export test needs a real NULL.
    void delProtRow(const QString &name1, const QDateTime &when)
    {
        execRaw(u("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN1NAME, LastChange) "
                  "VALUES ('tbStrat', 4, %1, '%2')")
                    .arg(name1.isNull() ? u("NULL") : u("'") + name1 + u("'"), sqlTime(when)));
    }
    // Sorted by ProtID, which follows the order of insertion, so tests can compare whole lists.
    QStringList labels()
    {
        QStringList out;
        Recordset rs = conn().query(u("SELECT Bezeichnung FROM tbProtokoll ORDER BY ProtID"));
        for (; !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString();
        return out;
    }
    int count(const QString &table)
    {
        return scalarRaw(u("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // Finds a control by its object name. The ASSERT macros work only in functions returning void,
    // so a missing control is recorded as a failure and null is returned.
    template <class T> T *control(frmProt *w, const char *name)
    {
        T *c = w->findChild<T *>(u(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Holds only when DaysToKeepProt is 10; the name carries the limit, not the current time.
    QString archivePath() const
    {
        // 16.12.2026 10:30:15 minus 10 days.
        return dataPath(u("BackUp/Protokoll_aelter_als_2026-12-06_10-30-15.csv"));
    }

private:
    // This initial value is used only when SetUp returns before saving the real kind: TearDown
    // still runs and writes this one back.
    int m_protocolKind = 2;
};

TEST_P(AuditLog, TheWriterStoresTheLabelAsGivenWithTheSignedInUsersName)
{
    struct Case
    {
        qint32 user;
        const char *label;
        const char *expectedName;
    };
    const Case cases[] = {
        {3, "O'Brien-12", "Müller"},
        {3, "'; DELETE FROM tbProtokoll; --", "Müller"},
        {9, "Grab ä|ß", ""}, // no user row: empty name, the id is kept
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Empties the table so that the count and the row read below belong to this case alone.
        execRaw(u("DELETE FROM tbProtokoll"));
        Navigation::setAktUserID(c.user);
        mHelper::writeProtokoll(u("tbBefund"), 5, u(c.label), u("geändert"));
        // The second label contains a DELETE statement. Had its text run as SQL, the new row would
        // be gone and the count 0.
        ASSERT_EQ(count(u("tbProtokoll")), 1);
        Recordset rs = conn().query(u("SELECT * FROM tbProtokoll"));
        EXPECT_EQ(rs.field(u("ProtTable")).toString(), u("tbBefund"));
        EXPECT_EQ(rs.field(u("ID")).toLong(), 5);
        EXPECT_EQ(rs.field(u("Bezeichnung")).toString(), u(c.label));
        EXPECT_EQ(rs.field(u("UserID")).toLong(), c.user);
        EXPECT_EQ(rs.field(u("UserName")).toString(), u(c.expectedName));
        EXPECT_EQ(rs.field(u("Vorgang")).toString(), u("geändert"));
        EXPECT_FALSE(rs.field(u("mGUID")).toString().isEmpty());
        EXPECT_TRUE(rs.field(u("lastChange")).toDateTime().isValid());
    }
}

// A label or action built from a user's input may be longer than its
// column: the server would refuse the row (and with it the write it
// records), the file database would keep more than the column holds.
TEST_P(AuditLog, TheWriterCutsALongTextToItsColumnEndingInAnEllipsis)
{
    const QString a255(255, QLatin1Char('a'));
    const QString smiley = u("😀");
    // The limit is 255 characters: 255 stay whole, 256 become 254 and the ellipsis. The smiley
    // takes two UTF-16 units, at positions 254 and 255; a cut after 254 would leave half of it, so
    // the whole character goes and 253 + 1 = 254 units remain.
    struct Case
    {
        const char *name;
        QString text, stored;
    } cases[] = {
        {"255 characters", a255, a255},
        {"256 characters", a255 + u("b"), a255.left(254) + u("…")},
        {"300 characters", QString(300, QLatin1Char('x')), QString(254, QLatin1Char('x')) + u("…")},
        {"a surrogate pair at the cut", QString(253, QLatin1Char('c')) + smiley + u("dd"),
         QString(253, QLatin1Char('c')) + u("…")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbProtokoll"));
        // The same text goes in as label and as action, so one call checks both columns.
        mHelper::writeProtokoll(u("tbBefund"), 5, c.text, c.text);
        Recordset rs = conn().query(u("SELECT Bezeichnung, Vorgang FROM tbProtokoll"));
        ASSERT_FALSE(rs.isEOF());
        EXPECT_EQ(rs.field(0).toString(), c.stored);
        EXPECT_EQ(rs.field(1).toString(), c.stored);
    }
}

TEST_P(AuditLog, TwoCallsInOneSecondGiveTwoRowsToldApartByTheirKey)
{
    mHelper::writeProtokoll(u("DatenExport"), 1, u("-"), u("gestartet"));
    mHelper::writeProtokoll(u("DatenExport"), 1, u("-"), u("beendet"));
    // Counting distinct keys fails both when the second row is missing and when two rows share a
    // key.
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(DISTINCT ProtID) FROM tbProtokoll")).toInt(), 2);
}

TEST_P(AuditLog, PruningArchivesOnlyTheOldRowsIntoTheBackupFolderAndReportsTheFile)
{
    // The limit is 2026-12-06: the first row, from 2026-11-26, has to go, and the second, from
    // 2026-12-11, stays. The label carries a separator and a line break to test how the archive
    // writes them.
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("DaysToKeepProt"), u("10")));
    auditRow(u("alt a|b\r\nzweite Zeile"), FixedNow.addDays(-20));
    auditRow(u("neu"), FixedNow.addDays(-5));
    ASSERT_FALSE(QDir(dataPath(u("BackUp"))).exists()) << "the folder is made by the pruning";

    frmProt::openProtokoll();
    frmProt *w = frmProt::openViewer();
    ASSERT_NE(w, nullptr);
    auto *shorten = control<QPushButton>(w, "cmdShortenProt");
    ASSERT_NE(shorten, nullptr);
    ASSERT_FALSE(shorten->isHidden());
    // Has to come before the click, which returns only after the message box has been answered.
    script({u("msgbox: OK")});
    shorten->click();

    EXPECT_EQ(labels(), QStringList{u("neu")});
    const QStringList lines = crlfLines(readBytes(archivePath()));
    // The heading and one row. A line break kept from the label would make it three.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], u("ProtID|ProtTable|ID|Bezeichnung|UserID|UserName|Vorgang|mGUID|lastChange|"));
    // The heading ends with "|", a data row does not: nine columns give eight separators, the
    // label adds a ninth, and splitting yields ten cells. From index 4 on, each cell therefore
    // stands one place later than its column.
    const QStringList cells = lines[1].split(u("|"));
    // The "|" inside the label stays as it is; the line break becomes a blank.
    ASSERT_EQ(cells.size(), 10) << lines[1].toStdString();
    EXPECT_EQ(cells.mid(1, 3), (QStringList{u("tbBefund"), u("20"), u("alt a")}));
    EXPECT_EQ(cells[4], u("b zweite Zeile"));
    EXPECT_EQ(cells[5], u("1"));
    EXPECT_EQ(cells[6], u("Admin"));
    EXPECT_EQ(cells[7], u("geändert"));
    // Checks the raw bytes, as UTF-8 would need two for "ä". The escape \xe4 ends at the "n",
    // which is no hexadecimal digit; a letter from a to f there would be read as part of it.
    EXPECT_TRUE(readBytes(archivePath()).contains("|ge\xe4ndert|")) << "Windows-1252";
    EXPECT_FALSE(cells[8].isEmpty());
    EXPECT_EQ(cells[9], u("26.11.2026 10:30:15"));

    ASSERT_FALSE(dialogs().transcript().isEmpty());
    const QJsonObject &box = dialogs().transcript().last();
    EXPECT_EQ(box.value(u("title")).toString(), u("Sedimo"));
    EXPECT_EQ(box.value(u("text")).toString(),
              u("Das Protokoll wurde auf die letzten 10 Tage gekürzt.\r\n"
                "Die entfernten Einträge finden Sie in der Datei: ")
                  + mHelper::dataFolder() + u("/BackUp/Protokoll_aelter_als_2026-12-06_10-30-15.csv"));
}

TEST_P(AuditLog, PruningWithoutOldRowsWritesNothingAndSaysNothing)
{
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("DaysToKeepProt"), u("10")));
    // Nine days old, one day inside the limit. With nothing to remove, not even an archive holding
    // only the heading may appear.
    auditRow(u("neu"), FixedNow.addDays(-9));
    Module1::pruneProtokoll();
    EXPECT_EQ(labels(), QStringList{u("neu")});
    EXPECT_FALSE(QFile::exists(archivePath()));
}

TEST_P(AuditLog, PruningDeletesNothingWhenTheArchiveCannotBeWritten)
{
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("DaysToKeepProt"), u("10")));
    auditRow(u("alt"), FixedNow.addDays(-20));
    auditRow(u("neu"), FixedNow.addDays(-5));

    // Each case blocks the archive in another way and must end in an exception with both rows
    // still present, which holds only if the file is written before anything is deleted. The
    // preparations are functions because they occupy the same path and have to run one after the
    // other.
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
    };
    const QString backup = dataPath(u("BackUp"));
    const Case cases[] = {
        {"a file stands where the folder belongs", [&] { writeBytes(backup, "kein Ordner"); }},
        {"the archive's name is taken by a folder",
         [&] { ASSERT_TRUE(QDir().mkpath(archivePath())); }},
        // A folder of a file system that takes no new file, whoever asks
        // (the superuser writes into a folder that is only read-only).
        {"the folder takes no new file",
         [&] { ASSERT_TRUE(QFile::link(u("/proc/self/fdinfo"), backup)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_THROW(Module1::pruneProtokoll(), SedimoError);
        EXPECT_EQ(labels(), (QStringList{u("alt"), u("neu")}));
        // The link goes first: nothing may act on the folder it points to.
        if (QFileInfo(backup).isSymbolicLink())
            QFile::remove(backup);
        // Two removals cover both kinds of obstacle: this one clears a folder, the next a plain
        // file, and the one that does not apply does nothing. The next case then finds the path
        // free.
        QDir(backup).removeRecursively();
        QFile::remove(backup);
    }

    // Through the viewer the failure reaches the error dialog.
    writeBytes(backup, "kein Ordner");
    frmProt::openProtokoll();
    script({u("error: 2")});
    control<QPushButton>(frmProt::openViewer(), "cmdShortenProt")->click();
    EXPECT_EQ(labels(), (QStringList{u("alt"), u("neu")}));
}

TEST_P(AuditLog, TheDeletionProtocolLosesRowsOlderThanThirtyDaysOnItsOwnDatabaseKindOnly)
{
    // These ages count from the real time, not from FixedNow. 31 and 29 days lie one day on either
    // side of the limit of thirty.
    const QDateTime now = QDateTime::currentDateTime();
    delProtRow(u("alt"), now.addDays(-31));
    delProtRow(u("neu"), now.addDays(-29));

    // Picks a kind that differs from the running database: 2 on kind 0, otherwise 0. The purge
    // must then leave both rows.
    mDBHelper::setDeleteProtocolKind(kind() == 0 ? 2 : 0);
    Module1::purgeStratDelProt();
    EXPECT_EQ(count(u("tbStratDelProt")), 2) << "another kind sends nothing";

    // Opened on the audit log, switched to the deletion protocol: shortening
    // now purges the deletion protocol.
    mDBHelper::setDeleteProtocolKind(kind());
    // Far older than any limit used here. It survives only if shortening acts on the table now
    // shown and not on the one the viewer was opened with.
    auditRow(u("alt"), FixedNow.addDays(-300));
    frmProt::openProtokoll();
    frmProt *w = frmProt::openViewer();
    frmProt::openDelProtokoll();
    ASSERT_EQ(frmProt::openViewer(), w) << "one viewer";
    EXPECT_EQ(w->tableName(), u("tbStratDelProt"));
    control<QPushButton>(w, "cmdShortenProt")->click();
    EXPECT_EQ(scalarRaw(u("SELECT BFN1NAME FROM tbStratDelProt")).toString(), u("neu"));
    EXPECT_EQ(count(u("tbStratDelProt")), 1);
    EXPECT_EQ(count(u("tbProtokoll")), 1) << "the audit log is untouched";
}

TEST_P(AuditLog, TheExportWritesThePipeFileInTheGridsOrder)
{
    // Inserted neither in order of time nor of name, so the order in the file can only come from
    // the grid's sorting.
    delProtRow(u("Grube ä"), FixedNow.addDays(-2));
    delProtRow(QString(), FixedNow.addDays(-1));
    delProtRow(u("zwei\nZeilen"), FixedNow.addDays(-3));

    frmProt::openDelProtokoll();
    frmProt *w = frmProt::openViewer();
    auto *grid = control<QTableView>(w, "oDataGrid");
    ASSERT_NE(grid, nullptr);
    const int nameColumn = w->recordset().fieldIndex(u("BFN1NAME"));
    ASSERT_GE(nameColumn, 0);
    // First click ascending (Null first), a click on another column then
    // flips to descending there.
    grid->horizontalHeader()->sectionClicked(nameColumn);
    EXPECT_EQ(w->recordset().sort(), u("[BFN1NAME] Asc"));
    const int timeColumn = w->recordset().fieldIndex(u("LastChange"));
    grid->horizontalHeader()->sectionClicked(timeColumn);
    EXPECT_EQ(w->recordset().sort(), u("[LastChange] Desc"));
    // The grid shows Null as empty text and keeps the line break of the last row. The export below
    // writes "-" for the Null and a blank for the break, so display and file differ on purpose.
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, nameColumn)).toString(), QString());
    EXPECT_EQ(grid->model()->data(grid->model()->index(2, nameColumn)).toString(),
              u("zwei\nZeilen"));

    control<QPushButton>(w, "btnExportieren")->click();
    const QByteArray bytes = readBytes(dataPath(u("Export_Protokoll.csv")));
    const QStringList lines = crlfLines(bytes);
    // The heading and three rows, newest first: 15, 14 and 13 December, as the last click sorted
    // by LastChange descending.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], u("ProtTable|BFN1ID|BFN1NAME|BEZUGID|BEZUGNAME|BFN2ID|BFN2NAME|mGUID|LastChange|"));
    EXPECT_EQ(lines[1], u("tbStrat|4|-|-|-|-|-|-|15.12.2026 10:30:15"));
    EXPECT_EQ(lines[2], u("tbStrat|4|Grube ä|-|-|-|-|-|14.12.2026 10:30:15"));
    EXPECT_EQ(lines[3], u("tbStrat|4|zwei Zeilen|-|-|-|-|-|13.12.2026 10:30:15"));
    EXPECT_TRUE(bytes.contains("Grube \xe4|")) << "Windows-1252";
}

TEST_P(AuditLog, AnEmptyTableExportsNoFile)
{
    frmProt::openProtokoll();
    control<QPushButton>(frmProt::openViewer(), "btnExportieren")->click();
    EXPECT_FALSE(QFile::exists(dataPath(u("Export_Protokoll.csv"))));
}

TEST_P(AuditLog, OnlyTheAdministratorEditsTheGridAndShortensTheLog)
{
    ASSERT_TRUE(Module1::Write_INI(u("UserData"), u("DaysToKeepProt"), u("10")));
    // A row beyond the limit has to exist, or the refused shortening further down would prove
    // nothing.
    auditRow(u("alt"), FixedNow.addDays(-20));
    auditRow(u("neu"), FixedNow.addDays(-5));

    Navigation::setAktUserID(3);
    frmProt::openProtokoll();
    frmProt *w = frmProt::openViewer();
    auto *shorten = control<QPushButton>(w, "cmdShortenProt");
    EXPECT_TRUE(shorten->isHidden());
    RecordsetTableModel *m = w->model();
    const int col = w->recordset().fieldIndex(u("Bezeichnung"));
    const QModelIndex cell = m->index(0, col);
    EXPECT_FALSE(m->flags(cell) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(cell, u("geändert von 3")));
    EXPECT_FALSE(m->removeRows(0, 1));
    EXPECT_EQ(m->rowCount(), 2) << "no new-row line";
    // The button is hidden, but the method can still be called, so it has to check the user
    // itself.
    w->shortenProt();
    EXPECT_EQ(labels(), (QStringList{u("alt"), u("neu")}));
    EXPECT_EQ(control<QLabel>(w, "labelrecordcount")->text(), u("1 von 2"));
    // Closes the viewer so that the next opening builds a new one for the administrator. w and m
    // point to deleted objects from here until they are assigned again.
    delete w;

    Navigation::setAktUserID(1);
    frmProt::openProtokoll();
    w = frmProt::openViewer();
    m = w->model();
    EXPECT_FALSE(control<QPushButton>(w, "cmdShortenProt")->isHidden());
    EXPECT_TRUE(m->flags(m->index(0, col)) & Qt::ItemIsEditable);
    // The quote in the name shows that an edit passes through the database unharmed. The edited
    // row also becomes the current one, hence "2 von 2" below.
    EXPECT_TRUE(m->setData(m->index(1, col), u("O'Neill")));
    EXPECT_EQ(labels(), (QStringList{u("alt"), u("O'Neill")}));
    EXPECT_EQ(control<QLabel>(w, "labelrecordcount")->text(), u("2 von 2"));
    EXPECT_TRUE(m->removeRows(0, 1));
    EXPECT_EQ(labels(), QStringList{u("O'Neill")});
    EXPECT_EQ(m->rowCount(), 2) << "one row and the new-row line";

    // A row typed into the new-row line is written when it is committed.
    const int line = m->newRowLine();
    // One record is left at row 0, so the line for a new one is row 1.
    ASSERT_EQ(line, 1);
    const Recordset rs = w->recordset();
    const std::pair<const char *, QVariant> typed[] = {
        {"ProtTable", u("tbBefund")}, {"ID", 7},          {"Bezeichnung", u("von Hand")},
        {"UserID", 1},                {"Vorgang", u("angelegt")},
    };
    for (const auto &[name, value] : typed)
        EXPECT_TRUE(m->setData(m->index(line, rs.fieldIndex(u(name))), value)) << name;
    // Typed values wait in the model; only commitNewRow writes the row. After that the grid has
    // two records and a fresh new-row line, three rows in all.
    EXPECT_EQ(labels(), QStringList{u("O'Neill")}) << "nothing written while typing";
    EXPECT_TRUE(m->commitNewRow());
    EXPECT_EQ(labels(), (QStringList{u("O'Neill"), u("von Hand")}));
    EXPECT_EQ(m->rowCount(), 3);
}

TEST_P(AuditLog, AnEditTheDatabaseRefusesIsTakenBackAndShown)
{
    auditRow(u("neu"), FixedNow.addDays(-5));
    frmProt::openProtokoll();
    RecordsetTableModel *m = frmProt::openViewer()->model();
    const int col = frmProt::openViewer()->recordset().fieldIndex(u("Bezeichnung"));
    script({u("msgbox: OK")});
    // Bezeichnung may not be Null.
    EXPECT_FALSE(m->setData(m->index(0, col), QVariant()));
    // Database and model are checked separately: the refused value must neither be stored nor stay
    // visible in the grid.
    EXPECT_EQ(labels(), QStringList{u("neu")});
    EXPECT_EQ(m->data(m->index(0, col)).toString(), u("neu"));
}

// Creates the runs for the database backends. Without it the TEST_P bodies above would compile but
// never run.
SEDIMO_DB_BACKENDS(AuditLog);

} // namespace
