/*
 * Checks how master tables travel through XML files, into table copies and from the server into
 * the local SQLite file. The first fixture calls the export, import and copy functions directly;
 * the second begins on a server connection, puts a local database pair beside it and drives
 * ExportStammServer from start to end. Rows on the connection in force are read through the
 * program's own Connection, rows in a database file through an outside Python process, so the file
 * is not judged by the code that wrote it. Dialog answers have to be queued with script() before
 * the call that raises the dialog, and folder, launcher and form state are program-wide, so the
 * fixture sets them up and puts folder and launcher back.
 */
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"

#include "core/ErrPtnr.h"
#include "core/Module1_connection.h"
#include "core/Module1_instance.h"
#include "core/Module1_schema_flags.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/mHelper.h"
#include "testsupport/OpenerStub.h"
#include "testsupport/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Runs Debian's Python on a small script with the arguments; its output.
QString transferPython(const QString &code, const QStringList &args)
{
    const QString py = outsideChecker(u("/usr/bin/python3"));
    // No interpreter gives a null string, which does not match expected rows such as "1" or
    // "Glas".
    if (py.isEmpty())
        return QString();
    // Whatever follows the code after -c reaches the script as sys.argv[1] onwards; trimming takes
    // off the line end that print adds.
    return checkerOutput(py, QStringList{u("-c"), code} + args).trimmed();
}

// A statement on a database file as python's sqlite3 module runs it: the
// first column of each row, "," between rows.
QString transferFileRows(const QString &file, const QString &sql)
{
    // File and statement go in as arguments instead of being pasted into the script, so quotes in
    // the SQL need no escaping. The script does not commit, so it serves for reading: an INSERT
    // sent this way would be lost at exit. Changes to the file go through localExec.
    return transferPython(u("import sqlite3, sys\n"
                    "c = sqlite3.connect(sys.argv[1])\n"
                    "print(','.join(str(r[0]) for r in c.execute(sys.argv[2])))\n"),
                  {file, sql});
}

// The column's values of a table on the connection in force, in order.
QString transferRowsOf(Connection &c, const QString &sql)
{
    // Joined with the same separator as transferFileRows, so values from the connection and from a
    // file compare as plain strings.
    return c.queryColumn(sql).join(QLatin1Char(','));
}

class StammTables : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function, so it has to be
        // asked for here before more is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dataPath(u("Tmp/Export")));
    }
};

} // namespace

// Three stages: a full round trip, an import the database refuses, and the export of an empty
// table. Whether the XML file is still there tells the outcome: gone after a finished import, kept
// after a failed one.
TEST_P(StammTables, AFileReplacesTheWholeTableOrNothingOfIt)
{
    const QString ids = u("SELECT AuswahlID FROM tbAuswahl ORDER BY AuswahlID");
    const QString saved = transferRowsOf(conn(), ids);
    const QString file = frmImEx::stammTableFile(u("tbAuswahl"));
    EXPECT_EQ(file, mHelper::dataFolder() + u("/Tmp/Export/tbAuswahl.xml"));

    frmImEx::exportStammTable(u("tbAuswahl"));
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString xmllint = outsideChecker(u("xmllint"));
    // The check for well-formed XML is an extra; where the tool is not found, the rest of the test
    // runs without it.
    if (!xmllint.isEmpty()) {
        QProcess p;
        p.start(xmllint, {u("--noout"), file});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0);
    }
    // One row goes and one comes after the export, so equality with saved proves both directions:
    // 1050 has to return and 99999 has to vanish. An import that merely added rows would leave
    // 99999 behind.
    conn().execute(u("DELETE FROM tbAuswahl WHERE AuswahlID = 1050"));
    conn().execute(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) "
                     "VALUES (99999, 34, 'nur lokal')"));
    frmImEx::importStammTable(u("tbAuswahl"));
    EXPECT_EQ(transferRowsOf(conn(), ids), saved);
    // The list of keys says nothing about the other columns; this text shows that they come back
    // too.
    EXPECT_EQ(transferRowsOf(conn(), u("SELECT AuswahlKategorie FROM tbAuswahl WHERE AuswahlID = 1051")),
              u("Glas"));
    EXPECT_FALSE(QFileInfo::exists(file));

    // A row the database refuses: the old rows stay, and so does the file.
    frmImEx::exportStammTable(u("tbAuswahl"));
    // The file still holds row 1050 while the table no longer does. The rows in before therefore
    // differ from those in the file, and finding them again later can only mean that the old rows
    // stayed.
    conn().execute(u("DELETE FROM tbAuswahl WHERE AuswahlID = 1050"));
    const QString before = transferRowsOf(conn(), ids);
    refuseInserts("tbAuswahl");
    EXPECT_THROW(frmImEx::importStammTable(u("tbAuswahl")), SedimoError);
    allowInserts("tbAuswahl");
    EXPECT_EQ(transferRowsOf(conn(), ids), before);
    EXPECT_TRUE(QFileInfo::exists(file));

    // A file without rows leaves the table as it is and goes.
    conn().execute(u("DELETE FROM tbWarenDetails"));
    // Exported while empty; the row 1, 2, 3 added next exists in the table alone and would be lost
    // if an empty file emptied its table.
    frmImEx::exportStammTable(u("tbWarenDetails"));
    conn().execute(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                     "FndDetailAuswahlID) VALUES (1, 2, 3)"));
    frmImEx::importStammTable(u("tbWarenDetails"));
    EXPECT_EQ(transferRowsOf(conn(), u("SELECT FndDetailAuswahlID FROM tbWarenDetails")), u("3"));
    EXPECT_FALSE(QFileInfo::exists(frmImEx::stammTableFile(u("tbWarenDetails"))));
}

TEST_P(StammTables, TableCopiesTakeTheSourcesNameAndRefuseWhatIsNoName)
{
    // This condition picks six known rows, which the row count and the list of names in sort order
    // rely on.
    const QString where = u("WHERE AuswahlTypNr = 34");
    EXPECT_TRUE(frmImEx::dbCopyTable(u("tbAuswahl"), u("tbAuswahlKopie"), where));
    EXPECT_EQ(transferRowsOf(conn(), u("SELECT COUNT(*) FROM tbAuswahlKopie")), u("6"));

    // Into a database file of its own, under the source's name.
    const QString dest = dataPath(u("Ziel.mdb"));
    // SQLite takes a file of zero bytes as an empty database, so the target exists but has no
    // tables yet.
    writeBytes(dest, "");
    EXPECT_TRUE(frmImEx::dbCopyTableExtern(u("tbAuswahl"), dest, QString(), where));
    EXPECT_EQ(transferFileRows(dest, u("SELECT AuswahlKategorie FROM tbAuswahl ORDER BY Sortierung")),
              u("Keramik,Glas,Metall,Organisch,Stein,Sonstiges"));

    // An empty new name means the source's own name. Inside one database that is the source
    // itself, hence the first refusal, while the copy into another file above succeeded with the
    // same empty name.
    const struct
    {
        const char *table;
        const char *newName;
    } refused[] = {
        {"tbAuswahl", ""},                         // the table exists: no copy over it
        {"tbAuswahl", "x; DROP TABLE tbUser --"},  // no identifier
        {"tbAuswahl WHERE 1 = 1; --", "tbNeu"},    // no identifier
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(std::string(r.table) + " -> " + r.newName);
        // A refusal shows one message, and its answer must be waiting before the call.
        script({u("msgbox: OK")});
        EXPECT_FALSE(frmImEx::dbCopyTable(u(r.table), u(r.newName), QString()));
        EXPECT_TRUE(lastDialogText().startsWith(u("Fehler beim Kopieren der DB-Tabelle!\r\n")))
            << lastDialogText().toStdString();
    }
    script({u("msgbox: OK")});
    // The space keeps "a b" from being an identifier; the copy into another file holds to the same
    // rule.
    EXPECT_FALSE(frmImEx::dbCopyTableExtern(u("tbAuswahl"), dest, u("a b"), QString()));
    // The table named in the DROP statement above is still there, so that text was not run as SQL.
    EXPECT_TRUE(conn().tableExists(u("tbUser")));
}

SEDIMO_DB_BACKENDS(StammTables);

namespace {

// The program on the server with the local file database pair in the
// database folder beside it, as a server installation keeps it.
class StammTransfer : public FullSchemaDbTest
{
protected:
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The state outlives a single test; a restartNeeded left from an earlier one would satisfy
        // the later check without any transfer.
        frmImEx::state() = frmImEx::State();
        // Read before setDbFolder changes it, so that TearDown can put the former folder back.
        m_folder = Module1::dbFolder();
        placeFileDatabasePair(dataDir());
        Module1::setDbFolder(dataDir() + u("/"));
        QDir().mkpath(dataPath(u("Tmp/Export")));
        // The record of openings is shared between tests, and expectBackOnTheServer looks at its
        // beginning, so it has to start empty.
        OpenerStub::calls().clear();
        OpenerStub::standIn({"frmAsgEingabe"});
        // Counts restarts instead of starting a process and answers true, as a successful start
        // would. The lambda holds this, so TearDown must replace it before the fixture is gone.
        m_launcher = Module1::setProgramLauncher([this](const QString &, const QStringList &) {
            ++m_restarts;
            return true;
        });
        Module1::setHasRest(true);
        mHelper::setModRestaurierung(true);

        // Server rows the local file does not have, and a table the server
        // keeps empty.
        conn().execute(u("INSERT INTO tbAuswahl (AuswahlID, AuswahlTypNr, AuswahlKategorie) "
                         "VALUES (5001, 34, 'vom Server')"));
        // The umlaut has to survive the server, the XML file and SQLite; the tests read the name
        // back from the local file.
        conn().execute(u("INSERT INTO tbUser (UserID, UserName, UserRights) VALUES (77, ?, 0)"),
                       {u("Müller")});
        conn().execute(u("INSERT INTO tbRestBearbSchritte (RestSchrittID, RestSchrittBezeichnung) "
                         "VALUES (12, 3)"));
        // Gives tbFndDef a row to transfer. A trigger before INSERT fires per row, so the refusal
        // in the second test depends on it.
        conn().execute(u("INSERT INTO tbFndDef (FndDefID, DefBezeichnung) VALUES (5, 1051)"));
        conn().execute(u("DELETE FROM tbWarenDetails"));
        // Zero rows on the server against one in the file: the local row has to outlast the
        // transfer.
        localExec(u("INSERT INTO tbWarenDetails (WarenartID, FndDetailAuswahlHauptID, "
                    "FndDetailAuswahlID, mGUID) VALUES (1, 2, 3, '{X}')"));
    }
    void TearDown() override
    {
        Module1::setProgramLauncher(m_launcher);
        Module1::setDbFolder(m_folder);
        // The transfer leaves its opened window behind. topLevelWidgets() returns a list by value,
        // so deleting while walking it does not disturb the loop.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (qobject_cast<OpenerStub *>(w))
                delete w;
        }
        FullSchemaDbTest::TearDown();
    }

    QString stammFile() const { return dataPath(u("KelvasaStamm.mdb")); }

    // A statement on the local master file, apart from the program.
    void localExec(const QString &sql)
    {
        {
            // The inner block ends the lifetime of db and q before removeDatabase, which Qt
            // requires: a connection still held by an object counts as in use. The name "lokal"
            // keeps it apart from the program's own connections.
            QSqlDatabase db = QSqlDatabase::addDatabase(u("QSQLITE"), u("lokal"));
            db.setDatabaseName(stammFile());
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        QSqlDatabase::removeDatabase(u("lokal"));
    }

    // The rows of a master table on the server, as the local file must
    // hold them after the transfer: first column, sorted.
    QString serverRows(const QString &table)
    {
        // Just a name that stammTables knows is put into the statement. What comes back is the row
        // count as text, such as "0" for a table without rows.
        const QString key = frmImEx::stammTables(true).contains(table) ? table : QString();
        EXPECT_FALSE(key.isEmpty());
        Connection &c = conn();
        EXPECT_EQ(c.kind(), 2);
        return transferRowsOf(c, u("SELECT COUNT(*) FROM ") + key);
    }

    // Checks that the program is back on the server with the excavation
    // window open.
    void expectBackOnTheServer()
    {
        // Setting and connection are checked separately, since either could be left on the local
        // file after the switch.
        EXPECT_EQ(Module1::dbKind(), 2);
        ASSERT_TRUE(Module1::dbConnection());
        EXPECT_EQ(Module1::dbConnection()->kind(), 2);
        EXPECT_TRUE(Module1::dbConnection()->isOpen());
        EXPECT_TRUE(OpenerStub::calls().join(u("|")).startsWith(u("open 4 ")))
            << OpenerStub::calls().join(u("|")).toStdString();
        // The transfer may note that a restart is needed, but must not launch the program itself.
        EXPECT_EQ(m_restarts, 0);
    }

    // Folder and launcher as they were before SetUp, both put back in TearDown.
    QString m_folder;
    Module1::ProgramLauncher m_launcher;
    int m_restarts = 0;
};

} // namespace

TEST_P(StammTransfer, TheServersMasterTablesReplaceTheLocalOnesAndTheProgramStaysOnTheServer)
{
    // Counted beforehand, while the connection is surely the server's; the transfer switches
    // connections in between.
    QHash<QString, QString> counts;
    for (const QString &t : frmImEx::stammTables(true))
        counts.insert(t, serverRows(t));
    script({u("msgbox: OK")});
    frmImEx::ExportStammServer();

    EXPECT_EQ(lastDialogText(), u("Die Stammdaten wurden gespeichert."));
    EXPECT_TRUE(frmImEx::state().restartNeeded);
    expectBackOnTheServer();
    for (const QString &t : frmImEx::stammTables(true)) {
        SCOPED_TRACE(t.toStdString());
        // The fixture emptied this table on the server and gave the file one row, so the expected
        // count is 1 and not the server's 0.
        if (t == u("tbWarenDetails"))
            EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM ") + t), u("1"))
                << "a table the server keeps empty keeps the local rows";
        else
            EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM ") + t), counts.value(t));
        EXPECT_FALSE(QFileInfo::exists(frmImEx::stammTableFile(t)));
    }
    EXPECT_EQ(transferFileRows(stammFile(), u("SELECT UserName FROM tbUser WHERE UserID = 77")),
              u("Müller"));

    // The master file as it was before, in the backup folder.
    const QStringList zips = QDir(dataPath(u("BackUp")))
                                 .entryList({u("KelvasaStammBackupVorImport_*.zip")}, QDir::Files);
    // Stops here unless there is exactly one archive, because zips.first() below needs an entry.
    ASSERT_EQ(zips.size(), 1);
    // Three printed lines are compared: the entry list with the master file alone, SQLite's own
    // integrity verdict, and 0 rows for user 77. That user is added on the server, so the 0 proves
    // that the backup was made before the tables were replaced.
    EXPECT_EQ(transferPython(u("import sqlite3, sys, zipfile\n"
                       "z = zipfile.ZipFile(sys.argv[1])\n"
                       "print(z.namelist())\n"
                       "z.extract('KelvasaStamm.mdb', sys.argv[2])\n"
                       "c = sqlite3.connect(sys.argv[2] + '/KelvasaStamm.mdb')\n"
                       "print(c.execute('PRAGMA integrity_check').fetchone()[0])\n"
                       "print(c.execute('SELECT COUNT(*) FROM tbUser WHERE UserID = 77')"
                       ".fetchone()[0])\n"),
                     {dataPath(u("BackUp/") + zips.first()), dataPath(u("vorher"))}),
              u("['KelvasaStamm.mdb']\nok\n0"));
}

TEST_P(StammTransfer, WhatIsNotReplacedStaysAndNoSuccessIsShown)
{
    {
        SCOPED_TRACE("restoration features off, one table refused");
        mHelper::setModRestaurierung(false);
        // The refusal comes from SQLite itself in the middle of the transfer, so tables replaced
        // before it and tables not reached can be told apart.
        localExec(u("CREATE TRIGGER refuse_fnddef BEFORE INSERT ON tbFndDef "
                    "BEGIN SELECT RAISE(ABORT, 'abgelehnt'); END"));
        const QString fndDefBefore = transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbFndDef"));
        script({u("error: 1")});
        const int before = mark();
        frmImEx::ExportStammServer();
        EXPECT_FALSE(textsSince(before).contains(u("Die Stammdaten wurden gespeichert.")));
        expectBackOnTheServer();
        // The tables before the refused one are replaced, the refused one
        // and its file stay.
        EXPECT_EQ(transferFileRows(stammFile(), u("SELECT UserName FROM tbUser WHERE UserID = 77")),
                  u("Müller"));
        EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbFndDef")), fndDefBefore);
        EXPECT_TRUE(QFileInfo::exists(frmImEx::stammTableFile(u("tbFndDef"))));
        EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbRestBearbSchritte "
                                          "WHERE RestSchrittID = 12")),
                  u("0"));
        EXPECT_FALSE(QFileInfo::exists(frmImEx::stammTableFile(u("tbRestBearbSchritte"))));
        // Without this the second part could fail for the first part's reason.
        localExec(u("DROP TRIGGER refuse_fnddef"));
    }
    {
        SCOPED_TRACE("the local database does not open");
        OpenerStub::calls().clear();
        // Just Kelvasa.mdb is moved away; the master file stays, so its rows can still be read
        // afterwards.
        ASSERT_TRUE(QFile::rename(dataPath(u("Kelvasa.mdb")), dataPath(u("weg.mdb"))));
        // The first part left Müller in the local file. With Meier on the server, finding Müller
        // at the end shows that nothing was transferred, so the two parts cannot change places.
        conn().execute(u("UPDATE tbUser SET UserName = 'Meier' WHERE UserID = 77"));
        script({u("error: 2")});
        const int before = mark();
        frmImEx::ExportStammServer();
        EXPECT_FALSE(textsSince(before).contains(u("Die Stammdaten wurden gespeichert.")));
        expectBackOnTheServer();
        EXPECT_EQ(transferFileRows(stammFile(), u("SELECT UserName FROM tbUser WHERE UserID = 77")),
                  u("Müller"));
    }
}

// A backup folder that cannot be made (its name taken by a file) keeps every
// local master table: a message names the folder, no success is shown and
// the program goes back to the server.
TEST_P(StammTransfer, WithoutABackupOfTheMasterFileNoTableIsReplaced)
{
    const QString backup = QDir::cleanPath(dataPath(u("BackUp")));
    // A plain file under the folder's name blocks its creation whatever rights the user has.
    writeBytes(backup, "kein Ordner");
    const QString usersBefore = transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbUser"));
    script({u("error: 1"), u("msgbox: OK")});
    const int before = mark();
    frmImEx::ExportStammServer();

    // The order counts: first the failed backup is reported, then the message explains what it
    // means for the transfer.
    EXPECT_EQ(kindsSince(before), (QStringList{u("error"), u("msgbox")}));
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("makeCopyOfDB"));
    EXPECT_EQ(lastDialogText(), u("Im Ordner ") + backup
                                    + u(" konnte kein Backup angelegt werden.\r\n"
                                        "Die Stammdaten wurden nicht übernommen."));
    expectBackOnTheServer();
    EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbUser WHERE UserID = 77")),
              u("0"));
    // The 0 for user 77 shows that nothing arrived; the unchanged total shows that nothing was
    // removed either.
    EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbUser")), usersBefore);
    EXPECT_EQ(transferFileRows(stammFile(), u("SELECT COUNT(*) FROM tbAuswahl "
                                              "WHERE AuswahlID = 5001")),
              u("0"));
    QFile::remove(backup);
}

// PostgreSQL alone, because the fixture depends on a server connection, the kind 2 it checks for.
SEDIMO_DB_POSTGRESQL_ONLY(StammTransfer);
