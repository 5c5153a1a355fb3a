/*
 * Drives the import window end to end: a test builds an archive of XML members, queues the answers
 * to the coming dialogs with script(), clicks the import button and then compares database, audit
 * rows, folders and the count of restarts. The helpers chain in that order: memberBytes() makes a
 * member's bytes, archive() zips them, click() starts the run and mark() fixes the point from
 * which kindsSince() and textsSince() read the dialogs. The answers must be queued before the
 * click, in the order the run asks for them. Run state, schema flags, environment and program
 * launcher are shared by the whole process, so the fixture sets or resets them around a test, and
 * tests that loop over cases also clear tables and counters themselves.
 */
#include "ImportFixture.h"

#include "exchange/StagingDb.h"
#include "exchange/frmImEx_idmap.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_files.h"
#include "core/Module1_instance.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/db/RowsetXml.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <zip.h>

namespace {

// Older than the 2025-03-01 stamps used in the merge test, so a row of the file with the same
// mGUID counts as the newer one.
const char *const kRunsOld = "2024-05-01 10:00:00";

// Pads the number with zeros to twelve digits, so runsGuid(11) ends in 000000000011. The fixed
// B0000000 start lets a test delete just these rows with a LIKE pattern.
QString runsGuid(int n)
{
    return u("{B0000000-0000-0000-0000-%1}").arg(n, 12, 10, QLatin1Char('0'));
}

// An archive of the given entries, written with the zip library directly so
// that a test can give it any entry name.
void writeArchive(const QString &archive, const QList<QPair<QString, QByteArray>> &entries)
{
    int err = 0;
    // ZIP_TRUNCATE starts an existing file afresh. Tests that loop write the same archive name
    // again, and without it entries of the previous case would still be in there.
    zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static QList<QByteArray> keep; // the library reads the bytes at close
    for (const auto &e : entries) {
        keep.append(e.second);
        // The closing 0 leaves the buffer with the caller, so the library neither copies nor frees
        // it. The pointer stays good while the list grows, because moving a QByteArray does not
        // move its heap block.
        zip_source_t *s =
            zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        ASSERT_NE(s, nullptr);
        // Without an overwrite flag a second entry of the same name is refused, so names within
        // one archive must differ. The name goes in unchanged, even one such as "../x.xml".
        ASSERT_GE(zip_file_add(z, e.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written to disk only here; until then the sources merely point to the kept
    // bytes.
    ASSERT_EQ(zip_close(z), 0);
}

} // namespace

// Gives a test its own home, import and work folders and replaces the program launcher by a
// counter, so a restart shows up as a number and starts no program.
class ImportRuns : public ImportFixture
{
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // A skip or fatal failure inside the base SetUp() returns only from that function, so it
        // has to be asked for here before the set-up goes on.
        if (IsSkipped() || HasFatalFailure())
            return;
        m_oldHome = qgetenv("HOME");
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        // Both variables point into the test's data folder, so files the import moves to the trash
        // land where a test can look for them and not in the user's own trash.
        qputenv("HOME", QFile::encodeName(dataPath(u("home"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataPath(u("home/share"))));
        QDir(dataDir()).mkpath(u("home/share"));
        QDir().mkpath(StagingDb::folder());
        m_import = dataPath(u("Tmp/Import/"));
        QDir().mkpath(m_import);
        m_work = dataPath(u("work/"));
        QDir().mkpath(m_work);
        // The launcher in use before is kept for TearDown(). The replacement reports success, as a
        // real start would, and captures this, so it must not outlive the fixture object.
        m_previousLauncher = Module1::setProgramLauncher(
            [this](const QString &, const QStringList &) {
                ++restarts;
                return true;
            });
        Module1::resetSchemaFlagsForTests();
    }
    void TearDown() override
    {
        // Puts the old launcher back while the fixture still exists, since the one set in SetUp()
        // counts in a member of it.
        Module1::setProgramLauncher(std::move(m_previousLauncher));
        setImportConverterFolder(QString());
        Module1::resetSchemaFlagsForTests();
        qputenv("HOME", m_oldHome);
        // qgetenv() gives a null array for a variable that was not set. Writing that back would
        // leave the variable set but empty, so it is removed instead.
        if (m_oldDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_oldDataHome);
        ImportFixture::TearDown();
    }

    // A member's bytes as the exchange writer saves them.
    QByteArray memberBytes(const QString &table, const QStringList &columns,
                           const QList<QList<FieldValue>> &rows)
    {
        // The rows take the way through a staged recordset and the writer, so the member has the
        // real file format. Each call overwrites the same member.xml, hence the bytes are read
        // back before returning.
        Recordset rs = staged(table, columns, rows);
        const QString path = m_work + u("member.xml");
        RowsetXml::save(rs, path);
        return readBytes(path);
    }
    // Two new features (their ids taken here) and a find group of the
    // second one.
    QList<QPair<QString, QByteArray>> basicMembers()
    {
        // The ids hold only inside the file: G1 names feature 2, which is F2. An import that gives
        // the features new ids must change FndBfnNr along with them.
        return {
            {u("Befund.xml"),
             memberBytes(u("tbBefund"), {u("BfnID"), u("BfnNr"), u("BfnAsgNr"), u("mGUID")},
                         {{1, u("F1"), 1, runsGuid(1)}, {2, u("F2"), 1, runsGuid(2)}})},
            {u("Fund.xml"),
             memberBytes(u("tbFundGrp"), {u("FndGrpID"), u("FndNr"), u("FndBfnNr"), u("mGUID")},
                         {{1, u("G1"), 2, runsGuid(3)}})},
        };
    }
    QString archive(const QList<QPair<QString, QByteArray>> &entries,
                    const QString &name = u("basic.iep"))
    {
        // The archive lies directly in the work folder, and the tests for sources put their export
        // folder beside it, as the run looks for it next to the chosen file.
        const QString path = m_work + name;
        writeArchive(path, entries);
        return path;
    }
    void click(int mode)
    {
        // Mode 0 is the data run, mode 1 the one that calls the converter. The button has to be
        // enabled again first, because a run leaves it disabled and click() on a disabled button
        // does nothing.
        frmImEx::state().exchangeMode = mode;
        // As when the window is opened again after a run.
        window().findChild<QPushButton *>(u("btnImport"))->setEnabled(true);
        window().findChild<QPushButton *>(u("btnImport"))->click();
    }
    bool enabled(const char *name)
    {
        return window().findChild<QWidget *>(QString::fromLatin1(name))->isEnabled();
    }
    QStringList auditRows()
    {
        // Gives table and action joined by a bar, in the order they were written, for example
        // "DatenImport auf lokal|gestartet". Rows for anything but an import are filtered out.
        QStringList out;
        Recordset rs = Navigation::executeSQL(
            u("SELECT ProtTable, Vorgang FROM tbProtokoll WHERE ProtTable LIKE '%Import%' "
              "ORDER BY ProtID"));
        for (; rs.isOpen() && !rs.isEOF(); rs.moveNext())
            out << rs.field(0).toString() + u("|") + rs.field(1).toString();
        return out;
    }
    // The ending of the audit name that tells a server database from a local one, so one
    // expectation serves both backends.
    QString where() const { return isPostgres() ? u(" auf Server") : u(" auf lokal"); }
    int count(const char *table)
    {
        return scalarRaw(u("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
    // The feature number the find group of that number belongs to.
    QString featureOfGroup(const QString &groupNr)
    {
        // Goes through the join and not through the raw id, so it yields the right number only if
        // FndBfnNr was changed to the id the feature got in this database.
        return scalarRaw(u("SELECT b.BfnNr FROM tbFundGrp g JOIN tbBefund b ON b.BfnID = "
                           "g.FndBfnNr WHERE g.FndNr = '") +
                         groupNr + u("'"))
            .toString();
    }

    // Grows with each call of the launcher. Loops set it to 0 for each case; where a test does
    // not, the runs add up.
    int restarts = 0;
    // The folder Tmp/Import/ that the members are unpacked into. The tests expect no file left in
    // it, after an aborted run as well.
    QString m_import;
    QString m_work;

private:
    Module1::ProgramLauncher m_previousLauncher;
    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
};

// An empty answer stands for a cancelled file choice. The start row is expected all the same, so
// it is written before the file is asked for, and the missing "beendet" row shows that the run did
// not finish.
TEST_P(ImportRuns, ACancelledFileChoiceWritesOnlyTheStartRowAndLeavesTheWindowOpen)
{
    script({u("file: ")});
    const int dialogs = mark();
    click(0);
    EXPECT_EQ(kindsSince(dialogs), QStringList{u("file")});
    EXPECT_EQ(auditRows(), QStringList{u("DatenImport") + where() + u("|gestartet")});
    EXPECT_TRUE(enabled("btnCancel"));
    EXPECT_FALSE(enabled("btnImport"));
    EXPECT_TRUE(enabled("chkBilder"));
    EXPECT_FALSE(frmImEx::state().restartNeeded);
    EXPECT_EQ(restarts, 0);
}

TEST_P(ImportRuns, TheDataRunImportsEveryMemberUnderLocalIdsAndRestarts)
{
    // The two local features take ids 1 and 2, the very ids the file uses, so taking over the
    // file's ids unchanged would collide or link to the wrong feature.
    storeFeature(1, u("Büro1"), runsGuid(11), u(kRunsOld));
    storeFeature(2, u("Büro2"), runsGuid(12), u(kRunsOld));
    const int before = count("tbBefund");
    const QString file = archive(basicMembers());
    script({u("file: ") + file, u("msgbox: Nein"), u("msgbox: OK")});
    const int dialogs = mark();

    click(0);

    EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("msgbox"), u("msgbox")}));
    // The first text belongs to the file dialog and is left out; only the two message boxes have a
    // wording to compare.
    EXPECT_EQ(textsSince(dialogs).mid(1),
              (QStringList{u("Möchten Sie das Protokoll importieren?"),
                           u("Sedimo muss einmal neu gestartet werden.")}));
    EXPECT_EQ(count("tbBefund"), before + 2);
    // In the file G1 points to id 2. Were that number kept, the join would find "Büro2", which
    // holds id 2 here; "F2" shows that the link followed the feature to its new id.
    EXPECT_EQ(featureOfGroup(u("G1")), u("F2"));
    EXPECT_EQ(feature(1).section(u("|"), 0, 0), u("Büro1"));
    EXPECT_EQ(auditRows(), (QStringList{u("DatenImport") + where() + u("|gestartet"),
                                        u("DatenImport") + where() + u("|beendet")}));
    EXPECT_TRUE(frmImEx::state().restartNeeded);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(QDir(m_import).entryList(QDir::Files).isEmpty());
    // The run remembers the folder of the chosen file, with its closing slash, as the place the
    // sources come from.
    EXPECT_EQ(frmImEx::state().sQuellExportPath, m_work);
    // The zip backup made before the import is expected only for the local database, so a server
    // run is not checked for one.
    if (!isPostgres()) {
        const QStringList backups =
            QDir(frmImEx::backupFolder()).entryList({u("KelvasaBackupVorImport_*.zip")});
        EXPECT_EQ(backups.size(), 1);
    }
}

// A member the run cannot read, third in order: the answer decides.
TEST_P(ImportRuns, AMemberThatFailsIsLeftOutOnContinueAndLeaveRollsTheRunBack)
{
    struct Case
    {
        const char *answer;
        int features;
        bool restarted;
    };
    // Answer 1 continues without the broken member, so both features stay and the program
    // restarts. Answer 2 leaves, and even the features and the group from the sound members must
    // be gone.
    const Case cases[] = {{"error: 1", 2, true}, {"error: 2", 0, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The cases share one database and the members carry the same mGUIDs again, so rows left
        // from the case before would be met as known ones and spoil the counts.
        execRaw(u("DELETE FROM tbBefund"));
        execRaw(u("DELETE FROM tbFundGrp"));
        execRaw(u("DELETE FROM tbProtokoll"));
        restarts = 0;
        frmImEx::state().restartNeeded = false;
        QList<QPair<QString, QByteArray>> members = basicMembers();
        // No record of the file points into it, so it is first read by its
        // own import.
        QByteArray broken = memberBytes(u("tbMitarbeiterZuordnung"), {u("MAID"), u("AsgID")},
                                        {{1, 1}});
        // Makes sure the text to be replaced is really there. If the writer's format changed,
        // replace() would do nothing and the member would import without the error this test
        // needs.
        ASSERT_TRUE(broken.contains("MAID=\"1\"")) << broken.constData();
        broken.replace("MAID=\"1\"", "MAID=\"x\"");
        members << qMakePair(u("Mitarbeiterzuordnung.xml"), broken);
        const QString file = archive(members);
        QStringList lines = {u("file: ") + file, QString::fromLatin1(c.answer)};
        // The dialogs after the error depend on the answer: a continued run still asks about the
        // protocol and announces the restart, a left one shows just the message that it was
        // aborted.
        lines << (c.restarted ? QStringList{u("msgbox: Nein"), u("msgbox: OK")}
                              : QStringList{u("msgbox: OK")});
        script(lines);
        const int dialogs = mark();

        click(0);

        EXPECT_EQ(count("tbBefund"), c.features);
        // The file holds one group for two features, so half the feature count fits both cases: 2
        // gives 1 and 0 gives 0.
        EXPECT_EQ(count("tbFundGrp"), c.features / 2);
        EXPECT_EQ(count("tbMitarbeiterZuordnung"), 0);
        EXPECT_EQ(restarts, c.restarted ? 1 : 0);
        EXPECT_EQ(frmImEx::state().restartNeeded, c.restarted);
        // After an abort the window must stay usable, since no restart follows to replace it.
        if (!c.restarted) {
            EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("error"), u("msgbox")}));
            EXPECT_EQ(textsSince(dialogs).value(2),
                      u("Der Import wurde abgebrochen. Es wurden keine Daten übernommen."));
            EXPECT_TRUE(enabled("btnCancel"));
            EXPECT_TRUE(enabled("chkBilder"));
        }
        EXPECT_TRUE(QDir(m_import).entryList(QDir::Files).isEmpty());
    }
}

// The data run stops where the user says so, before any member is written:
// "leave" in the error dialog of a member's bulk step (the features' member
// holds one mGUID twice), and a backup before the import that failed (the
// backup folder's name is taken by a file), whatever the answer to its
// error. Nothing of the file stays, the run says so and does not restart.
TEST_P(ImportRuns, LeavingAStagingStepOrAFailedBackupEndsTheRunWithNothingWritten)
{
    struct Case
    {
        const char *name;
        bool twiceTheGuid;
        bool backupFails;
        const char *answer;
        const char *procedure; // whose error dialog was answered
    };
    const Case cases[] = {
        {"leave in the features' staging step", true, false, "error: 2", "importFastDefault"},
        {"a failed backup, continued", false, true, "error: 1", "makeCopyOfDB"},
        {"a failed backup, left", false, true, "error: 2", "makeCopyOfDB"},
    };
    const QString backup = frmImEx::backupFolder();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        execRaw(u("DELETE FROM tbBefund"));
        execRaw(u("DELETE FROM tbFundGrp"));
        execRaw(u("DELETE FROM tbProtokoll"));
        // The path may hold a folder from a backup or the plain file of an earlier case, and each
        // needs its own call to remove it. cleanPath() drops a closing slash, which would not name
        // a file.
        QDir(backup).removeRecursively();
        QFile::remove(QDir::cleanPath(backup));
        restarts = 0;
        frmImEx::state().restartNeeded = false;
        // With a plain file under that name the folder cannot be made, so the backup fails on
        // either backend without touching any rights.
        if (c.backupFails)
            writeBytes(QDir::cleanPath(backup), "kein Ordner");

        QList<QPair<QString, QByteArray>> members = basicMembers();
        // Both features now carry runsGuid(1) under the different ids 1 and 2, which makes the
        // bulk step for this member fail.
        if (c.twiceTheGuid)
            members[0].second =
                memberBytes(u("tbBefund"), {u("BfnID"), u("BfnNr"), u("BfnAsgNr"), u("mGUID")},
                            {{1, u("F1"), 1, runsGuid(1)}, {2, u("F2"), 1, runsGuid(1)}});
        // A member after the features that no error touches.
        members << qMakePair(u("Mitarbeiter.xml"),
                             memberBytes(u("tbMitarbeiter"),
                                         {u("MitarbeiterID"), u("MANachname"), u("mGUID")},
                                         {{1, u("Holm"), runsGuid(7)}}));
        // This table is not emptied between the cases, so the count before the run is the measure,
        // not 0.
        const int staff = count("tbMitarbeiter");
        script({u("file: ") + archive(members), QString::fromLatin1(c.answer), u("msgbox: OK")});
        const int dialogs = mark();

        click(0);

        EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("error"), u("msgbox")}));
        // Names the procedure that reported the error, which proves that the dialog answered was
        // the intended one and not some other failure with the same sequence of dialogs.
        EXPECT_EQ(ErrPtnr::lastReport().proc, QString::fromLatin1(c.procedure));
        const QString aborted = u("Der Import wurde abgebrochen. Es wurden keine Daten übernommen.");
        // A failed backup puts its own line before the common text, so the user learns the reason;
        // leaving a staging step gives the common text alone.
        EXPECT_EQ(textsSince(dialogs).value(2),
                  c.backupFails ? u("Im Ordner ") + QDir::cleanPath(backup)
                                      + u(" konnte kein Backup angelegt werden.\r\n") + aborted
                                : aborted);
        EXPECT_EQ(count("tbBefund"), 0);
        EXPECT_EQ(count("tbFundGrp"), 0);
        EXPECT_EQ(count("tbMitarbeiter"), staff);
        // The start row survives although the data does not, so it must not be part of what is
        // rolled back.
        EXPECT_EQ(auditRows(), QStringList{u("DatenImport") + where() + u("|gestartet")});
        EXPECT_EQ(restarts, 0);
        EXPECT_FALSE(frmImEx::state().restartNeeded);
        EXPECT_TRUE(enabled("btnCancel"));
        EXPECT_TRUE(enabled("chkBilder"));
        EXPECT_TRUE(QDir(m_import).entryList(QDir::Files).isEmpty());
    }
    // Removes the file that the last case left in the place of the backup folder.
    QFile::remove(QDir::cleanPath(backup));
}

// "Leave" in the error dialog of one row's merge (a newer staged feature
// whose update the database refuses) ends the whole run, not that row's
// merge alone: no later row nor member is written, nothing of the file
// stays, and the run says so and does not restart.
TEST_P(ImportRuns, LeavingARowsMergeEndsTheRunWithNothingWritten)
{
    // Shares its mGUID with the first row of the file but is older, so the merge has to update
    // this row and thereby meets the trigger below.
    storeFeature(5, u("alt"), runsGuid(1), u(kRunsOld));
    // The trigger lets inserts pass and refuses updates, so only the merge of the known feature
    // fails. PostgreSQL needs a function for it, SQLite raises the error in the trigger itself.
    if (isPostgres()) {
        execRaw(u("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger AS $$ "
                  "BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql"));
        execRaw(u("CREATE TRIGGER refused_update BEFORE UPDATE ON tbBefund FOR EACH ROW "
                  "EXECUTE FUNCTION refuse_update()"));
    } else {
        execRaw(u("CREATE TRIGGER refused_update BEFORE UPDATE ON tbBefund "
                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    QList<QPair<QString, QByteArray>> members = basicMembers();
    // The second and third rows are new and would insert without trouble. If leaving ended just
    // the first row's merge, they would show up in the count afterwards.
    members[0].second = memberBytes(
        u("tbBefund"), {u("BfnID"), u("BfnNr"), u("BfnAsgNr"), u("mGUID"), u("LastChange")},
        {{1, u("neu"), 1, runsGuid(1), at("2025-03-01 10:00:00")},
         {2, u("F2"), 1, runsGuid(2), at("2025-03-01 10:00:00")},
         {3, u("F3"), 1, runsGuid(4), at("2025-03-01 10:00:00")}});
    const int features = count("tbBefund");
    const int groups = count("tbFundGrp");
    script({u("file: ") + archive(members), u("error: 2"), u("msgbox: OK")});
    const int dialogs = mark();

    click(0);

    EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("error"), u("msgbox")}));
    EXPECT_EQ(textsSince(dialogs).value(2),
              u("Der Import wurde abgebrochen. Es wurden keine Daten übernommen."));
    EXPECT_EQ(count("tbBefund"), features);
    EXPECT_EQ(feature(5).section(u("|"), 0, 0), u("alt"));
    EXPECT_EQ(count("tbFundGrp"), groups);
    EXPECT_EQ(restarts, 0);
    EXPECT_FALSE(frmImEx::state().restartNeeded);
    EXPECT_TRUE(enabled("btnCancel"));
    EXPECT_TRUE(QDir(m_import).entryList(QDir::Files).isEmpty());
    // PostgreSQL wants the table named when a trigger is dropped, SQLite does not accept it.
    execRaw(isPostgres() ? u("DROP TRIGGER refused_update ON tbBefund")
                         : u("DROP TRIGGER refused_update"));
}

// The restart after an import opens the excavation the file brought, not
// the one used last before it.
TEST_P(ImportRuns, TheImportedExcavationIsTheLastOneUsedForTheRestart)
{
    // The local excavation has id 7 and is the last one used; the file brings a different one
    // under the same id 7. Only a new id for it can tell the two apart in the setting.
    execRaw(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (7, 'Büro')"));
    ASSERT_TRUE(Module1::saveLastAsg(7));
    QList<QPair<QString, QByteArray>> members = basicMembers();
    members.prepend(qMakePair(
        u("Ausgrabung.xml"), memberBytes(u("tbAusgrab"), {u("AsgID"), u("AsgTxt"), u("mGUID")},
                                         {{7, u("Nordhang"), runsGuid(70)}})));
    script({u("file: ") + archive(members), u("msgbox: Nein"), u("msgbox: OK")});

    click(0);

    EXPECT_EQ(restarts, 1);
    const QVariant imported =
        scalarRaw(u("SELECT AsgID FROM tbAusgrab WHERE AsgTxt = 'Nordhang'"));
    ASSERT_TRUE(imported.isValid()) << "nothing was imported";
    // Without this check the comparison of the setting below would also hold if nothing had been
    // written to it, as it was 7 before the run.
    EXPECT_NE(imported.toInt(), 7);
    EXPECT_EQ(Module1::Read_INI(u("LastAsg"), u("AsgNr")), imported.toString());
}

// Find groups that come without their archive rows get them with the
// import: the start after it finds nothing to repair and says nothing.
TEST_P(ImportRuns, ImportedFindsComeWithTheirArchiveRowsSoTheNextStartRepairsNothing)
{
    // Must be switched on before the click, since the archive rows belong to a part of the schema
    // that can be off.
    Module1::setHasArchiv(true);
    const QString file = archive(basicMembers());
    script({u("file: ") + file, u("msgbox: Nein"), u("msgbox: OK")});

    click(0);

    ASSERT_EQ(restarts, 1);
    // The group is looked up by its number because its id in this database is given by the import
    // and need not be the 1 from the file.
    const QVariant group = scalarRaw(u("SELECT FndGrpID FROM tbFundGrp WHERE FndNr = 'G1'"));
    ASSERT_TRUE(group.isValid());
    EXPECT_EQ(scalarRaw(u("SELECT COUNT(*) FROM tbArchiv WHERE FndArt = 1 AND FndID = ")
                        + group.toString())
                  .toInt(),
              1);
    // Marked only now, so the dialogs of the import itself do not count and any text found comes
    // from checkArchiv().
    const int dialogs = mark();
    Module1::checkArchiv();
    EXPECT_EQ(textsSince(dialogs), QStringList{});
}

// One entry that would unpack outside the import folder stops the whole archive, including its two
// sound members. From Tmp/Import/ the name "../x.xml" would lead to Tmp/x.xml, which is the path
// checked below.
TEST_P(ImportRuns, AnArchiveWithAnEntryLeavingTheFolderImportsNothing)
{
    QList<QPair<QString, QByteArray>> members = basicMembers();
    members << qMakePair(u("../x.xml"), QByteArray("<x/>"));
    const QString file = archive(members, u("slip.iep"));
    const int before = count("tbBefund");
    script({u("file: ") + file, u("error: 2"), u("msgbox: OK")});
    const int dialogs = mark();

    click(0);

    EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("error"), u("msgbox")}));
    EXPECT_EQ(textsSince(dialogs).value(2),
              u("Der Import wurde abgebrochen. Es wurden keine Daten übernommen."));
    EXPECT_EQ(count("tbBefund"), before);
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("Tmp/x.xml"))));
    EXPECT_TRUE(QDir(m_import).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(restarts, 0);
    // No backup may exist either, whether the folder is absent or just holds no zip: the run has
    // to stop before it gets that far.
    EXPECT_FALSE(QDir(frmImEx::backupFolder()).exists() &&
                 !QDir(frmImEx::backupFolder()).entryList({u("*.zip")}).isEmpty());
}

// Four files cover the choices: a.jpg differs from the one in place and replaces it, b.jpg is
// equal and nothing is moved, c.jpg is new and copied, d.xml is left behind because of its kind.
TEST_P(ImportRuns, TakenOverSourcesPutAnOtherSameNamedFileInTheTrashFirst)
{
    const QString archiveFolder = dataPath(u("archiv/"));
    QDir().mkpath(archiveFolder);
    Module1::quellenarchivPath = archiveFolder;
    writeBytes(archiveFolder + u("a.jpg"), "alt");
    writeBytes(archiveFolder + u("b.jpg"), "gleich");
    QDir().mkpath(m_work + u("QuellenExport"));
    writeBytes(m_work + u("QuellenExport/a.jpg"), "neu");
    writeBytes(m_work + u("QuellenExport/b.jpg"), "gleich");
    writeBytes(m_work + u("QuellenExport/c.jpg"), "dazu");
    writeBytes(m_work + u("QuellenExport/d.xml"), "<d/>");
    const QString file = archive(basicMembers());
    window().findChild<QCheckBox *>(u("chkBilder"))->setChecked(true);
    script({u("file: ") + file, u("msgbox: Nein"), u("msgbox: OK")});

    click(0);

    EXPECT_EQ(readBytes(archiveFolder + u("a.jpg")), QByteArray("neu"));
    EXPECT_EQ(readBytes(archiveFolder + u("b.jpg")), QByteArray("gleich"));
    EXPECT_EQ(readBytes(archiveFolder + u("c.jpg")), QByteArray("dazu"));
    EXPECT_FALSE(QFileInfo::exists(archiveFolder + u("d.xml")));
    // Qt's test mode keeps its own data home.
    const QString trash = QFileInfo::exists(dataPath(u("home/.qttest/share/Trash/files")))
                              ? dataPath(u("home/.qttest/share/Trash/files/"))
                              : dataPath(u("home/share/Trash/files/"));
    // The old content must be in the trash, not lost. For b.jpg nothing may be there, since a file
    // equal to the new one needs no replacing.
    EXPECT_EQ(readBytes(trash + u("a.jpg")), QByteArray("alt"));
    EXPECT_FALSE(QFileInfo::exists(trash + u("b.jpg")));
    EXPECT_TRUE(readBytes(dataPath(u("Sedimo.log")))
                    .contains("Import: Quelldatei a.jpg ersetzt, die bisherige Datei liegt im "
                              "Papierkorb."));
}

// A shell script takes the converter's place and copies the member it finds in the import folder,
// so the test can compare it byte for byte with what went into the archive.
TEST_P(ImportRuns, TheBurialRunLeavesItsMemberToTheConverterAsItCame)
{
    const QByteArray burials = memberBytes(u("tbBestattungen"), {u("BestID"), u("BfnID")},
                                           {{7, 1}});
    const QString file = archive({{u("Bestattungen.xml"), burials}});
    const QString bin = dataPath(u("bin"));
    QDir().mkpath(bin);
    const QString seen = dataPath(u("seen.xml"));
    // The script appends instead of overwriting, so a second start within one run would double the
    // content and the comparison would fail.
    writeBytes(bin + u("/Skelvar.exe"),
               (u("#!/bin/sh\ncat '") + m_import + u("Bestattungen.xml' >> '") + seen + u("'\n"))
                   .toUtf8());
    // The owner's right to execute is what lets the script start; writeBytes() alone does not give
    // it.
    QFile::setPermissions(bin + u("/Skelvar.exe"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    setImportConverterFolder(bin);
    Module1::setHasBestattungen(true);
    script({u("file: ") + file, u("msgbox: OK")});

    click(1);

    EXPECT_EQ(readBytes(seen), burials);
    EXPECT_EQ(restarts, 1);
    // This run writes no import rows to the protocol, neither start nor end.
    EXPECT_TRUE(auditRows().isEmpty());
    EXPECT_TRUE(QDir(m_import).entryList(QDir::Files).isEmpty());

    // Without a file the converter still runs, and nothing restarts.
    QFile::remove(seen);
    // The import folder is empty now, so cat finds no member, but the shell still creates the
    // target of the redirection. That the file exists is therefore enough to show that the
    // converter ran.
    restarts = 0;
    script({u("file: ")});
    click(1);
    EXPECT_TRUE(QFileInfo::exists(seen));
    EXPECT_EQ(restarts, 0);
}

// Supplies the backends as parameters. googletest joins them with the tests at start-up, so the
// TEST_P blocks further down are covered too.
SEDIMO_DB_BACKENDS(ImportRuns);

namespace {

// Keeps the order of the table and drops the members whose switch is off at the moment of the
// call, so the flags have to be set beforehand.
QStringList runningNames(const QList<frmImEx::MemberTable> &members)
{
    QStringList out;
    for (const frmImEx::MemberTable &m : members) {
        if (m.isOn())
            out << m.member;
    }
    return out;
}

} // namespace

// Compares whole lists and not just the missing names, so a switch that also removed a foreign
// member, or changed the order, would be noticed.
TEST_P(ImportRuns, EachSwitchOffRemovesExactlyItsMembers)
{
    struct Case
    {
        void (*set)(bool);
        QStringList removed;
    };
    const QList<Case> cases = {
        {&Module1::setHasAusgrabZusatz, {u("AusgrabZusatz.xml")}},
        {&Module1::setHasBestattungen, {u("Bestattungen.xml")}},
        {&Module1::setIsExtendedMode, {u("SchnittKomplexzuordnung.xml")}},
        {&Module1::setHasCAD, {u("CAD.xml")}},
        {&Module1::setHasMAZuordnungN, {u("MitarbeiterzuordnungN.xml")}},
        {&Module1::setHasArchiv, {u("Archiv.xml")}},
        {&Module1::setHasRest, {u("FundRestdetails.xml")}},
        {&Module1::setHasFndStObj, {u("FndStObj.xml")}},
        {&Module1::setIsFndStMode,
         {u("Fundstellen.xml"), u("FundstellenKoord.xml"), u("FndStObj.xml")}},
    };
    const auto allOn = [&] {
        for (const Case &c : cases)
            c.set(true);
    };
    allOn();
    const QStringList all = runningNames(dataRunMembers());
    // Stops here if the full list has another length, as the expected lists below are derived from
    // it. A new member in the data run means changing this number.
    ASSERT_EQ(all.size(), 44);
    EXPECT_EQ(all.constLast(), u("Protokoll.xml"));
    EXPECT_EQ(runningNames(findSpotRunMembers()),
              (QStringList{u("Fundstellen.xml"), u("FundstellenKoord.xml"), u("FndStObj.xml"),
                           u("Shapes.xml"), u("ShapeKoordinaten.xml"), u("ShapeGroups.xml")}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.removed.join(u(",")).toStdString());
        // Everything is switched on again first, so that exactly one switch is off for each
        // comparison.
        allOn();
        c.set(false);
        QStringList expected = all;
        for (const QString &name : c.removed)
            expected.removeAll(name);
        EXPECT_EQ(runningNames(dataRunMembers()), expected);
    }
    Module1::setIsExtendedMode(false);
    Module1::setIsFndStMode(false);
}

// The two flags are set by hand before the click while the file itself is sound, so this checks
// the report alone. It also relies on the run not clearing the flags before it reports.
TEST_P(ImportRuns, RefusedRowsAreReportedOnceByTheirKindAndJaOpensTheFolderOfTheirFiles)
{
    struct Case
    {
        bool longTexts;
        bool keyConflicts;
        const char *firstLine; // "" no report
        const char *answer;
    };
    // Both flags together give one general text and a single flag gives its own, so there is never
    // more than one report. An empty first line marks the case without any.
    const Case cases[] = {
        {true, true, "Es gab beim Import Einträge, die Probleme verursacht haben.", "Ja"},
        {true, false, "Es gab beim Import Einträge, die das Maximum ", "Nein"},
        {false, true, "Es gab beim Import Einträge, die eine Schlüsselverletzung verursacht haben.",
         "Ja"},
        {false, false, "", ""},
    };
    QStringList opened;
    // Records the folder instead of opening a file manager. The lambda refers to a local list, so
    // the previous opener has to be back before the test ends.
    const Module1::DesktopOpener previous =
        Module1::setDesktopOpener([&](const QString &target, const QString &) {
            opened << target;
            return true;
        });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firstLine);
        execRaw(u("DELETE FROM tbBefund"));
        execRaw(u("DELETE FROM tbFundGrp"));
        opened.clear();
        frmImEx::state().longTextsRejected = c.longTexts;
        frmImEx::state().keyConflictsRejected = c.keyConflicts;
        const bool report = *c.firstLine != '\0';
        QStringList lines = {u("file: ") + archive(basicMembers()), u("msgbox: Nein")};
        // The report comes after the protocol question and before the restart message, so its
        // answer has to be queued between the two.
        if (report)
            lines << u("msgbox: ") + QString::fromLatin1(c.answer);
        lines << u("msgbox: OK");
        script(lines);
        const int dialogs = mark();

        click(0);

        const QStringList texts = textsSince(dialogs);
        // With a report the texts are file, protocol question, report and restart message, which
        // puts the report at index 2. A wrong number ends the test before that index is read.
        ASSERT_EQ(texts.size(), report ? 4 : 3);
        if (report) {
            EXPECT_EQ(texts.at(2).section(QLatin1Char('\n'), 0, 0),
                      QString::fromUtf8(c.firstLine));
            EXPECT_TRUE(texts.at(2).endsWith(u("Diese wurden nicht importiert, bzw. "
                                               "aktualisiert.\nMöchten Sie die Einträge sehen?")));
        }
        const bool ja = qstrcmp(c.answer, "Ja") == 0;
        EXPECT_EQ(opened, ja ? QStringList{QDir(dataPath(u("Tmp"))).absolutePath()}
                             : QStringList());
    }
    Module1::setDesktopOpener(previous);
}

// If the old file cannot be moved away it must not be overwritten: a.jpg keeps its content, while
// c.jpg, which replaces nothing, is still copied and the run goes on to the restart.
TEST_P(ImportRuns, ASourceThatCannotGoToTheTrashStaysAndTheOthersAreCopied)
{
    const QString archiveFolder = dataPath(u("archiv/"));
    QDir().mkpath(archiveFolder);
    Module1::quellenarchivPath = archiveFolder;
    writeBytes(archiveFolder + u("a.jpg"), "alt");
    // Spelled with a small "e" here and with a capital one in the other tests; the run has to find
    // the folder under both names.
    QDir().mkpath(m_work + u("Quellenexport"));
    writeBytes(m_work + u("Quellenexport/a.jpg"), "neu");
    writeBytes(m_work + u("Quellenexport/c.jpg"), "dazu");
    // No trash can be made where the data home is a file.
    writeBytes(dataPath(u("home/share/Trash")), "kein Ordner");
    QDir().mkpath(dataPath(u("home/.qttest/share")));
    // Which of the two data homes is used depends on Qt's test mode, so the trash is blocked in
    // both.
    writeBytes(dataPath(u("home/.qttest/share/Trash")), "kein Ordner");
    const QString file = archive(basicMembers());
    window().findChild<QCheckBox *>(u("chkBilder"))->setChecked(true);
    script({u("file: ") + file, u("msgbox: Nein"), u("error: 1"), u("msgbox: OK")});
    const int dialogs = mark();

    click(0);

    EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("msgbox"), u("error"), u("msgbox")}));
    EXPECT_EQ(readBytes(archiveFolder + u("a.jpg")), QByteArray("alt"));
    EXPECT_EQ(readBytes(archiveFolder + u("c.jpg")), QByteArray("dazu"));
    // The log may speak of a replaced file only when the replacement really took place.
    EXPECT_FALSE(readBytes(dataPath(u("Sedimo.log"))).contains("Quelldatei a.jpg"));
    EXPECT_EQ(restarts, 1);
}

TEST_P(ImportRuns, SourcesStayBehindUnlessQuellenIsTickedAndAMissingFolderCopiesNothing)
{
    const QString archiveFolder = dataPath(u("archiv/"));
    QDir().mkpath(archiveFolder);
    Module1::quellenarchivPath = archiveFolder;
    // Not ticked: the folder beside the file stays where it is.
    QDir().mkpath(m_work + u("QuellenExport"));
    writeBytes(m_work + u("QuellenExport/a.jpg"), "neu");
    script({u("file: ") + archive(basicMembers()), u("msgbox: Nein"), u("msgbox: OK")});
    click(0);
    EXPECT_TRUE(QDir(archiveFolder).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(restarts, 1);

    // Ticked, without the folder: nothing to copy, no message.
    QDir(m_work + u("QuellenExport")).removeRecursively();
    // Removes just the rows of the first import by the start of their mGUID, so the second run
    // brings the same file in as new again.
    execRaw(u("DELETE FROM tbBefund WHERE mGUID LIKE '{B0000000%'"));
    execRaw(u("DELETE FROM tbFundGrp WHERE mGUID LIKE '{B0000000%'"));
    window().findChild<QCheckBox *>(u("chkBilder"))->setChecked(true);
    script({u("file: ") + archive(basicMembers()), u("msgbox: Nein"), u("msgbox: OK")});
    const int dialogs = mark();
    click(0);
    EXPECT_EQ(kindsSince(dialogs), (QStringList{u("file"), u("msgbox"), u("msgbox")}));
    EXPECT_TRUE(QDir(archiveFolder).entryList(QDir::Files).isEmpty());
    // The counter was not reset in between, so 2 means one restart for each of the two runs.
    EXPECT_EQ(restarts, 2);
}

// Mode 1 with a cancelled file choice still tries the converter, so the absence of an error dialog
// shows that a converter that cannot start is passed over silently.
TEST_P(ImportRuns, AConverterThatIsMissingOrNotExecutableIsSkippedQuietly)
{
    const QString bin = dataPath(u("bin"));
    QDir().mkpath(bin);
    setImportConverterFolder(bin);
    const QString seen = dataPath(u("seen.txt"));
    const QStringList states = {u("missing"), u("not executable")};
    for (const QString &s : states) {
        SCOPED_TRACE(s.toStdString());
        // The first pass has no file at all. The second writes a script that would create seen.txt
        // but lacks the right to execute, so the absence of seen.txt proves that it was not
        // started.
        if (s == u("not executable")) {
            writeBytes(bin + u("/Skelvar.exe"), (u("#!/bin/sh\necho x > '") + seen + u("'\n")).toUtf8());
            QFile::setPermissions(bin + u("/Skelvar.exe"),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        script({u("file: ")});
        const int dialogs = mark();
        click(1);
        EXPECT_EQ(kindsSince(dialogs), QStringList{u("file")});
        EXPECT_FALSE(QFileInfo::exists(seen));
        EXPECT_TRUE(enabled("btnCancel"));
    }
}
