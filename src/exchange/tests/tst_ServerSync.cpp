/*
 * Drives the synchronisation window from end to end between a pair of file databases and a
 * PostgreSQL test server, in both directions, and checks the rows at both ends together with
 * messages, backups, log lines and the restart. The ServerSync fixture builds both databases and
 * replaces the program launcher and desktop opener with recorders; a test fills the source,
 * scripts the dialog answers and calls runSync, which presses the window's buttons and returns the
 * restart flag. Where a test needs to watch or break the import, CoreRecorder stands in for the
 * import core. The hooks and frmImEx::state() outlive a single test, so TearDown has to put them
 * back. DelStrat builds on the same fixture to check how deletions logged on the server are
 * replayed in the file database.
 */
#include "exchange/ExchangeWindows.h"
#include "exchange/frmImEx.h"
#include "exchange/frmImEx_state.h"
#include "exchange/frmImEx_sync.h"
#include "exchange/mDBHelper_delstrat.h"

#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_instance.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/SedimoError.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Recordset.h"
#include "core/db/Schema.h"
#include "core/modRegistry.h"
#include "core_ui/ListView.h"
#include "testsupport/OutsideChecker.h"
#include "testsupport/TestDb.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <functional>
#include <memory>

namespace {

const QString kSyncExplorerKey = u("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");

// The file database pair of the full schema, made once for the process.
QString syncFilePairTemplate()
{
    // The static pointer keeps the folder on disk for the later tests that copy from it.
    // QTemporaryDir deletes its folder when it is destroyed, so a local object would take both
    // database files away as soon as this function returned.
    static std::unique_ptr<QTemporaryDir> dir;
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        Schema::createFileDatabase(dir->filePath(u("Kelvasa.mdb")),
                                   dir->filePath(u("KelvasaStamm.mdb")));
    }
    // The trailing slash is needed, because SetUp appends the bare file name to this path.
    return dir->path() + u("/");
}

// A synchronisation needs both databases: the test's server database (its
// own copy of the server template, reached through the settings' [Postgres]
// address) and a file database pair in the database folder, which is the
// test's data folder.
class ServerSync : public FullSchemaDbTest
{
protected:
    // Order matters: the database folder is set and both files are copied before localExec is
    // first used, since localExec opens the copies in the data folder.
    void SetUp() override
    {
        FullSchemaDbTest::SetUp();
        // The base fixture may skip or fail, and a fatal failure in it only leaves its own
        // function. Without this check the rest would run on with no database behind it.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The window's state is shared by the whole process, so flags such as restartNeeded or
        // longTextsRejected set by an earlier test would otherwise still be in force here.
        frmImEx::state() = frmImEx::State();
        Exchange::registerWindows();
        Navigation::setAktUserID(1);
        modRegistry::writeValue(u("HKCU"), kSyncExplorerKey, u("Hidden"), u("D"), 1);
        Module1::setDbFolder(dataDir() + u("/"));
        const QString from = syncFilePairTemplate();
        // Each test writes to its own copies, so the pair made once for the process stays as it
        // was created.
        for (const QString &f : {u("Kelvasa.mdb"), u("KelvasaStamm.mdb")})
            ASSERT_TRUE(QFile::copy(from + f, dataPath(f)));
        for (const QString &d : {u("Tmp/Import"), u("Tmp/Export"), u("Archiv")})
            ASSERT_TRUE(QDir().mkpath(dataPath(d)));
        Module1::quellenarchivPath = dataPath(u("Archiv")) + u("/");
        m_launcher = Module1::setProgramLauncher([this](const QString &, const QStringList &a) {
            restarts << a.join(u(" "));
            restartArgs = a;
            return true;
        });
        m_opener = Module1::setDesktopOpener([this](const QString &target, const QString &) {
            opened << target;
            return true;
        });
        // Both ends start without excavations and audit rows, because the tests compare whole
        // result lists. A leftover row in tbProtokoll, for instance, would break the check that a
        // run left exactly one "beendet" row.
        serverExec(u("DELETE FROM tbAusgrab"));
        serverExec(u("DELETE FROM tbProtokoll"));
        localExec(u("DELETE FROM tbAusgrab"));
        localExec(u("DELETE FROM tbProtokoll"));
    }
    // The import core and id phase that a test installs refer to that test's local variables. They
    // are cleared here so that a later test cannot call into objects that are gone. The base
    // fixture is taken down last, after the program's own settings are back.
    void TearDown() override
    {
        ImExSync::setImportCore({});
        ImExSync::setIdMapPhase({});
        dialogs().setDialogHandler(u("frmImEx"), {});
        Module1::setProgramLauncher(m_launcher);
        Module1::setDesktopOpener(m_opener);
        Module1::setIsExtendedMode(false);
        Module1::setCommandLine({});
        frmImEx::state() = frmImEx::State();
        Module1::resetSchemaFlagsForTests();
        FullSchemaDbTest::TearDown();
    }

    // The program on the file database (0) or the test's server (2).
    void startOn(int kind)
    {
        // The kind is set first because getConnection takes no kind of its own. The ASSERT leaves
        // only this helper: a failed connection marks the test as failed, but the caller goes on.
        Module1::setDbKind(kind);
        ASSERT_TRUE(Module1::getConnection(false, false));
    }

    // Names both files of the pair, built from the data folder and not from the program's current
    // connection. The helpers using it therefore reach the file database even after a run has
    // switched the program to the server.
    ConnectionParams localParams() const
    {
        ConnectionParams p;
        p.kind = 0;
        p.mainFile = dataPath(u("Kelvasa.mdb"));
        p.stammFile = dataPath(u("KelvasaStamm.mdb"));
        return p;
    }
    // Opens a connection of its own for one statement, so a test can prepare or change the file
    // database whichever database the program is on.
    void localExec(const QString &sql)
    {
        Connection c(localParams());
        c.open();
        c.executeRaw(sql);
    }
    void serverExec(const QString &sql)
    {
        Connection c(params());
        c.open();
        c.executeRaw(sql);
    }
    // One statement's rows, columns joined by "|", on either database.
    static QStringList rowsOn(const ConnectionParams &p, const QString &sql)
    {
        // A row of three columns comes back as one string, for example
        // "1|Grube|{B1000000-0000-0000-0000-000000000011}". The rows keep the order of the
        // statement, so a test expecting several rows has to give an ORDER BY.
        Connection c(p);
        c.open();
        Recordset rs = c.queryRaw(sql);
        QStringList out;
        for (; !rs.isEOF(); rs.moveNext()) {
            QStringList cols;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cols << rs.field(i).toString();
            out << cols.join(u("|"));
        }
        return out;
    }
    QStringList localRows(const QString &sql) const { return rowsOn(localParams(), sql); }
    QStringList serverRows(const QString &sql) const { return rowsOn(params(), sql); }

    // Two excavations with a feature each, a find group and a relation.
    void recordTwoExcavations(const std::function<void(const QString &)> &exec)
    {
        // The mGUIDs are fixed because they are what identifies a record at the other end, where
        // it may have been given a different id. The caller's function decides which database is
        // filled, and a test may pass one that fills both.
        exec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, mGUID) VALUES "
               "(1, 'Nordhang', '{A1000000-0000-0000-0000-000000000001}'), "
               "(2, 'Südhang', '{A1000000-0000-0000-0000-000000000002}')"));
        // Both features carry the same early LastChange. The test that edits a feature on the
        // server gives it 2026-02-01, so that its version is the later one.
        exec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID, LastChange) VALUES "
               "(11, '1', 1, 'Grube', '{B1000000-0000-0000-0000-000000000011}', "
               "'2026-01-05 10:00:00'), "
               "(12, '2', 2, 'Pfostenloch', '{B1000000-0000-0000-0000-000000000012}', "
               "'2026-01-05 10:00:00')"));
        // The find group hangs on feature 11 and so on the first excavation. After an import the
        // tests join it back to its feature and compare mGUIDs, which shows whether the reference
        // followed the record.
        exec(u("INSERT INTO tbFundGrp (FndGrpID, FndNr, FndAsgNr, FndBfnNr, mGUID, LastChange) "
               "VALUES (21, '1', 1, 11, '{C1000000-0000-0000-0000-000000000021}', "
               "'2026-01-05 10:00:00')"));
        // The relation runs from feature 11 to feature 12 and so crosses the two excavations.
        // Joined to the feature numbers it reads "1|2", which would change if either end were
        // attached to the wrong feature.
        exec(u("INSERT INTO tbStrat (StratID, StratBfnID, StratBezugBfnID, StratAuswahlID, mGUID) "
               "VALUES (31, 11, 12, 1, '{D1000000-0000-0000-0000-000000000031}')"));
    }

    // Opens the synchronisation window, ticks every excavation, presses
    // "Exportieren" and, unless that run closed or disabled it, "Schließen".
    // Returns the entry point's restart flag.
    bool runSync(const std::function<void(frmImEx *)> &before = {})
    {
        bool ran = false;
        // The handler plays the user while showExport has the window open. The ASSERT in it ends
        // the handler only, so a wrong window type is reported without stopping the calling test
        // at that point.
        dialogs().setDialogHandler(u("frmImEx"), [&](QDialog *d) {
            ran = true;
            // QPointer turns null when the window is destroyed. The export click runs the whole
            // synchronisation before it returns, so the window has to be tested again before its
            // buttons are read.
            QPointer<frmImEx> w = qobject_cast<frmImEx *>(d);
            ASSERT_TRUE(w);
            // Runs before any button is pressed, so a test can set options such as chkBilder for
            // the coming run.
            if (before)
                before(w);
            w->findChild<QPushButton *>(u("btnAlleGrabungen"))->click();
            w->findChild<QPushButton *>(u("cmdExport"))->click();
            if (!w)
                return;
            // Taken after the run and before the window goes, in the order export button, cancel
            // button, picture box. A test that expects all of them locked compares with {false,
            // false, false}.
            controlsAfter = {w->findChild<QPushButton *>(u("cmdExport"))->isEnabled(),
                             w->findChild<QPushButton *>(u("btnCancel"))->isEnabled(),
                             w->findChild<QCheckBox *>(u("chkBilder"))->isEnabled()};
            // Closes the window by reject() and not through btnCancel: click() has no effect on a
            // disabled button, and a run that was left through an error dialog is expected to
            // leave that button disabled.
            d->reject();
        });
        bool sync = true;
        const bool restart = frmImEx::showExport(sync);
        // Without this a window that did not open would go unnoticed, because the checks inside
        // the handler would simply not run.
        EXPECT_TRUE(ran) << "the window was not shown";
        return restart;
    }

    // Member files in the import folder.
    QStringList importMembers() const
    {
        return QDir(dataPath(u("Tmp/Import"))).entryList({u("*.xml")}, QDir::Files, QDir::Name);
    }
    QString programLog() const
    {
        return QString::fromUtf8(readBytes(dataPath(u("Sedimo.log"))));
    }
    // Texts and kinds are parallel lists with one entry per recorded dialog. Only the "msgbox"
    // entries are kept, so error dialogs and the window itself do not disturb comparisons of the
    // messages a user reads.
    QStringList messagesSince(int from) const
    {
        const QStringList texts = textsSince(from);
        const QStringList kinds = kindsSince(from);
        QStringList out;
        for (int i = 0; i < texts.size() && i < kinds.size(); ++i)
            if (kinds.at(i) == QLatin1String("msgbox"))
                out << texts.at(i);
        return out;
    }

    // One entry per restart, with the arguments joined by blanks. Joining hides where an argument
    // ends: "/JET Ordner mit Leerzeichen" could be two arguments or four. That is why restartArgs
    // keeps the list of the latest restart unjoined.
    QStringList restarts;
    QStringList restartArgs;
    QStringList opened;
    QList<bool> controlsAfter;

private:
    // The launcher and opener that were in force before SetUp, kept to be handed back in TearDown.
    Module1::ProgramLauncher m_launcher;
    Module1::DesktopOpener m_opener;
};

// A recording stand-in of the import core: "file|table|syncMode" per call,
// and what else a test lets it do.
struct CoreRecorder
{
    QStringList calls;
    // Optional, called after the call has been recorded. A member whose step throws or aborts the
    // run therefore still appears as the last entry of calls.
    std::function<void(frmImEx &, const QString &, const QString &)> also;
    // The returned function holds a pointer to this recorder and looks up "also" at the time of
    // each call. The recorder must outlive its use as import core, so it must be replaced or
    // cleared before another run takes place.
    ImExSync::ImportCore core()
    {
        return [this](frmImEx &w, const QString &folder, const QString &file, const QString &table,
                      bool syncMode) {
            calls << file + u("|") + table + (syncMode ? u("|1") : u("|0"));
            if (also)
                also(w, folder, file);
        };
    }
};

// Builds the lines in the recorder's own format, such as "Protokoll.xml|tbProtokoll|0", from the
// member table and the switches. Comparing the two lists checks order, file, table and mode
// together, but takes the member table as given; the next test checks which members each switch
// removes.
QStringList expectedSyncCalls(const ImExSync::Switches &s)
{
    QStringList out;
    for (const ImExSync::Member &m : ImExSync::members())
        if (ImExSync::runs(m, s))
            out << QString::fromLatin1(m.file) + u("|") + QString::fromLatin1(m.table)
                       + (m.syncMode ? u("|1") : u("|0"));
    return out;
}

} // namespace

// Works on the member table alone and needs no window and no database, hence a plain TEST without
// the fixture.
TEST(ServerSyncMembers, EachConditionRemovesExactlyItsMembers)
{
    using ImExSync::Switches;
    // Collects step numbers in table order, so a comparison with an ascending list checks the
    // order of the members as well as their presence.
    const auto steps = [](const Switches &s) {
        QList<int> out;
        for (const ImExSync::Member &m : ImExSync::members())
            if (ImExSync::runs(m, s))
                out << m.step;
        return out;
    };
    // All switches are on except the extended variant, which keeps its default. Of the steps 1 to
    // 44 this leaves 43: number 28 belongs to the extended variant.
    Switches all;
    all.gemarkung = all.fndStObj = all.shapes = all.ausgrabZusatz = all.bestattungen = true;
    all.cad = all.maZuordnungN = all.archiv = all.rest = all.besprechung = true;
    QList<int> everyStep;
    for (int i = 1; i <= 44; ++i)
        everyStep << i;
    QList<int> withoutExtended = everyStep;
    withoutExtended.removeOne(28);
    EXPECT_EQ(steps(all), withoutExtended);

    struct Case
    {
        const char *name;
        std::function<void(Switches &)> change;
        QList<int> gone;
    };
    // Each entry turns off one switch and lists the steps that must disappear. Step 3 stands in
    // two entries because it needs both districts and find-spot objects: without districts 1, 2
    // and 3 go, without find-spot objects only 3.
    const Case cases[] = {
        {"no cadastral districts", [](Switches &s) { s.gemarkung = false; }, {1, 2, 3}},
        {"no find-spot objects", [](Switches &s) { s.fndStObj = false; }, {3}},
        {"no shapes", [](Switches &s) { s.shapes = false; }, {4, 5, 6, 7}},
        {"no supplement", [](Switches &s) { s.ausgrabZusatz = false; }, {9}},
        {"no burials", [](Switches &s) { s.bestattungen = false; }, {15}},
        {"no CAD", [](Switches &s) { s.cad = false; }, {33}},
        {"dated staff off", [](Switches &s) { s.maZuordnungN = false; }, {35}},
        {"no archive", [](Switches &s) { s.archiv = false; }, {40}},
        {"no restoration", [](Switches &s) { s.rest = false; }, {41}},
        {"no meetings", [](Switches &s) { s.besprechung = false; }, {42}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Switches s = all;
        c.change(s);
        QList<int> expected = withoutExtended;
        // Starts from the 43 steps and takes away those of the case. For "no shapes" 4, 5, 6 and 7
        // go, which leaves 39, and any further missing or additional step fails the comparison.
        for (int g : c.gone)
            expected.removeOne(g);
        EXPECT_EQ(steps(s), expected);
    }
    // The extended variant brings the trench-complex links and drops CAD,
    // whatever the CAD switch says.
    Switches extended = all;
    // The copy still has cad set to true, so the absence of step 33 is due to the extended switch
    // alone. Step 28 comes in and 33 goes, which gives 43 steps again.
    extended.extended = true;
    QList<int> expected = everyStep;
    expected.removeOne(33);
    EXPECT_EQ(steps(extended), expected);

    // Only the sources are merged in synchronisation mode; the audit log
    // comes last.
    for (const ImExSync::Member &m : ImExSync::members())
        EXPECT_EQ(m.syncMode, QLatin1String(m.file) == QLatin1String("Quellen.xml")) << m.file;
    EXPECT_STREQ(ImExSync::members().back().file, "Protokoll.xml");
}

// Uses the recorder as import core, so no rows reach the target. What is checked is the frame
// around the import: the sequence of calls, the questions, the change of database and the restart.
TEST_P(ServerSync, BothDirectionsCallTheCoreInOrderAfterTheIdPhaseAndRestart)
{
    struct Case
    {
        int startKind;
        bool extended;
    };
    // The first round goes from the file database to the server in the normal variant, the second
    // from the server to the file database in the extended one. The archive and dated-staff
    // switches are set oppositely in the two rounds, so they expect different member lists.
    for (const Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.startKind);
        restarts.clear();
        frmImEx::state() = frmImEx::State();
        startOn(c.startKind);
        // The first round leaves its excavations in the file database, which is the target of the
        // second round. Both ends are emptied so that each round starts with records in its source
        // only.
        localExec(u("DELETE FROM tbAusgrab"));
        serverExec(u("DELETE FROM tbAusgrab"));
        recordTwoExcavations([&](const QString &sql) {
            c.startKind == 0 ? localExec(sql) : serverExec(sql);
        });
        Module1::setIsExtendedMode(c.extended);
        Module1::setHasFndStObj(true);
        Module1::setHasArchiv(!c.extended);
        Module1::setHasMAZuordnungN(c.extended);

        CoreRecorder core;
        QStringList order;
        ImExSync::MemberTables phased;
        // Stands in for the phase that settles the ids and notes the member list it is given. Its
        // "ids" entry goes into the same list as the "core" entries, which makes the sequence of
        // the two visible.
        ImExSync::setIdMapPhase([&](const QString &folder, const ImExSync::MemberTables &m) {
            order << u("ids");
            phased = m;
            EXPECT_EQ(folder, dataPath(u("Tmp/Import/")));
            // The members are there when the ids are settled.
            EXPECT_TRUE(QFileInfo::exists(folder + u("Ausgrabung.xml")));
        });
        core.also = [&](frmImEx &, const QString &, const QString &) { order << u("core"); };
        ImExSync::setImportCore(core.core());
        // The first answer declines the audit log, the second confirms the restart message.
        script({u("msgbox: Nein"), u("msgbox: OK")});
        const int from = mark();
        EXPECT_TRUE(runSync());

        // What the target's probes and the run's switches said.
        ImExSync::Switches s = ImExSync::Switches::probe();
        // Asked after the run, when the program is already on the target, so the expected list
        // follows the switches in force there.
        const QStringList willRun = expectedSyncCalls(s);
        QStringList expected = willRun;
        expected.removeOne(u("Protokoll.xml|tbProtokoll|0"));
        EXPECT_EQ(core.calls, expected);
        ASSERT_FALSE(order.isEmpty());
        EXPECT_EQ(order.first(), u("ids"));
        EXPECT_EQ(order.count(u("ids")), 1);
        // The id phase gets the full list with Protokoll.xml as its last member, although the
        // import core is not called for that member after "Nein". The two lists therefore differ
        // by exactly one entry.
        EXPECT_EQ(phased.size(), willRun.size());
        EXPECT_EQ(phased.last().first, u("Protokoll.xml"));
        EXPECT_EQ(core.calls.contains(u("SchnittKomplexzuordnung.xml|tbSchnittKomplexZO|0")),
                  c.extended);
        EXPECT_EQ(core.calls.contains(u("Archiv.xml|tbArchiv|0")), !c.extended);
        EXPECT_EQ(Module1::dbKind(), c.startKind == 0 ? 2 : 0);
        EXPECT_EQ(messagesSince(from),
                  (QStringList{u("Möchten Sie das Protokoll importieren?"),
                               u("Sedimo muss einmal neu gestartet werden.")}));
        EXPECT_EQ(restarts.size(), 1);
        EXPECT_TRUE(frmImEx::state().restartNeeded);
        // "Nein" keeps the audit log out even though the member ran past it.
        EXPECT_FALSE(core.calls.contains(u("Protokoll.xml|tbProtokoll|0")));
        EXPECT_TRUE(importMembers().isEmpty()) << importMembers().join(u(",")).toStdString();
    }
}

TEST_P(ServerSync, LocalToServerBringsTheExcavationsWithTheirGuidsAndLogsAtBothEnds)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    localExec(u("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) "
                "VALUES ('tbBefund', 11, '1', 1, 'Admin', 'geändert')"));
    // A member of an interrupted earlier run, of another excavation.
    writeBytes(dataPath(u("Tmp/Import/Bauphase.xml")), "kaputt");
    // A server that has logged before: its audit ids lie past the file
    // database's, so the backup's row before the import takes none of them.
    serverExec(u("SELECT setval(pg_get_serial_sequence('tbprotokoll', 'protid'), 1000)"));

    // One of the arguments contains blanks, to show that the restart passes it on as a single
    // argument.
    Module1::setCommandLine({u("/JET"), u("Ordner mit Leerzeichen")});
    script({u("msgbox: Ja"), u("msgbox: OK")});
    const int from = mark();
    EXPECT_TRUE(runSync());

    EXPECT_EQ(messagesSince(from).last(), u("Sedimo muss einmal neu gestartet werden."));
    // As psql shows them: the file database's mGUIDs.
    QStringList shown;
    // The server is read through its own shell and the file database through the program's layer.
    // Both give "text|mGUID" lines in id order, so equal lists mean that names and GUIDs, umlauts
    // included, arrived unchanged.
    ASSERT_TRUE(shellRows(u("SELECT AsgTxt, mGUID FROM tbAusgrab WHERE AsgID > 0 ORDER BY AsgID"),
                          shown));
    EXPECT_EQ(shown, localRows(u("SELECT AsgTxt, mGUID FROM tbAusgrab WHERE AsgID > 0 ORDER BY "
                                 "AsgID")));
    EXPECT_EQ(shown.size(), 2);
    EXPECT_EQ(serverRows(u("SELECT BfnNr, BfnMemo, mGUID FROM tbBefund WHERE BfnID > 0 ORDER BY BfnNr")),
              (QStringList{u("1|Grube|{B1000000-0000-0000-0000-000000000011}"),
                           u("2|Pfostenloch|{B1000000-0000-0000-0000-000000000012}")}));
    // Joins the find group to its feature by the server's ids but compares mGUIDs. The check
    // therefore holds whatever ids the records were given there.
    EXPECT_EQ(serverRows(u("SELECT g.mGUID, b.mGUID FROM tbFundGrp g JOIN tbBefund b ON "
                           "b.BfnID = g.FndBfnNr")),
              QStringList{u("{C1000000-0000-0000-0000-000000000021}|"
                            "{B1000000-0000-0000-0000-000000000011}")});
    EXPECT_EQ(serverRows(u("SELECT a.BfnNr, b.BfnNr FROM tbStrat s JOIN tbBefund a ON a.BfnID = "
                           "s.StratBfnID JOIN tbBefund b ON b.BfnID = s.StratBezugBfnID")),
              QStringList{u("1|2")});
    // The start row in the source, the end row in the target, "Ja" brought
    // the source's audit rows along.
    EXPECT_EQ(localRows(u("SELECT ProtTable, Vorgang FROM tbProtokoll WHERE ProtTable IN "
                          "('DatenExport von lokal auf Server', 'DatenExport von Server auf lokal')")),
              QStringList{u("DatenExport von lokal auf Server|gestartet")});
    EXPECT_EQ(serverRows(u("SELECT ProtTable, Vorgang FROM tbProtokoll WHERE Vorgang = 'beendet' "
                           "AND ProtTable <> 'Datensicherung von Server auf lokal'")),
              QStringList{u("DatenExport von lokal auf Server|beendet")});
    // The server was backed up before the import, with its own end row.
    EXPECT_EQ(serverRows(u("SELECT Vorgang FROM tbProtokoll WHERE ProtTable = "
                           "'Datensicherung von Server auf lokal'")),
              QStringList{u("beendet")});
    EXPECT_EQ(serverRows(u("SELECT Vorgang FROM tbProtokoll WHERE ProtTable = 'tbBefund'")),
              QStringList{u("geändert")});
    // This covers the unreadable Bauphase.xml as well, which was put there before the run: it
    // neither stopped the import nor stayed behind.
    EXPECT_TRUE(importMembers().isEmpty()) << importMembers().join(u(",")).toStdString();
    // The same arguments, one by one.
    EXPECT_EQ(restarts, QStringList{u("/JET Ordner mit Leerzeichen")});
    EXPECT_EQ(restartArgs, (QStringList{u("/JET"), u("Ordner mit Leerzeichen")}));
    const QString log = programLog();
    EXPECT_TRUE(log.contains(u("Starte Import: ")));
    EXPECT_TRUE(log.contains(u("Beende Import: ")));
    EXPECT_FALSE(log.contains(u("Ziel nicht erreicht")));
}

// The file database's audit rows carry ids the server's log holds already:
// they come under fresh ids, each of their columns as it was (the record id
// following its record), a row the server holds already (same time, user,
// table, record and text, under a GUID of its own) is not added again, and
// neither is any row at a second synchronisation.
TEST_P(ServerSync, AuditRowsComeUnderFreshIdsWholeAndASecondSyncAddsNoneTwice)
{
    // Taken once, so that both rounds expect the same time texts.
    const QDateTime now = QDateTime::currentDateTime();
    // Gives a time in the past as text down to the second, the same form in which serverAudit
    // reads it back. The offsets 50, 40 and 30 minutes fix the expected order: the server's own
    // row, the feature's row, the user's row.
    const auto at = [&](int minutesAgo) {
        return now.addSecs(-60 * minutesAgo).toString(u("yyyy-MM-dd hh:mm:ss"));
    };
    struct AuditRow
    {
        const char *table;
        int id;
        QString label, user, action, time, guid;
        int userId;
    };
    const AuditRow serverOwn{"tbAusgrab",
                             900,
                             u("Server"),
                             u("Admin"),
                             u("angelegt"),
                             at(50),
                             u("{E2000000-0000-0000-0000-000000000001}"),
                             1};
    const AuditRow fileFeature{"tbBefund",
                               11,
                               u("1"),
                               u("Admin"),
                               u("geändert"),
                               at(40),
                               u("{E1000000-0000-0000-0000-000000000001}"),
                               1};
    // The apostrophe and the umlaut show that texts pass unchanged. Record id 7 has no
    // synchronised record behind it and is expected to stay 7, while the feature's id 11 has to
    // follow its feature.
    const AuditRow fileUser{"tbUser",
                            7,
                            u("O'Brien"),
                            u("Ärger"),
                            u("Passwort geändert"),
                            at(30),
                            u("{E1000000-0000-0000-0000-000000000002}"),
                            2};
    // Only the label has its apostrophes doubled, so O'Brien becomes 'O''Brien'. The other texts
    // are put in as they are and must not contain one.
    const auto values = [](const AuditRow &r) {
        return u("'%1', %2, '%3', %4, '%5', '%6', '%7', '%8'")
            .arg(QString::fromLatin1(r.table))
            .arg(r.id)
            .arg(QString(r.label).replace(u("'"), u("''")))
            .arg(r.userId)
            .arg(r.user, r.action, r.time, r.guid);
    };
    // Kept with its opening parenthesis for the server's rows. For the file's rows mid(1) cuts
    // that parenthesis off, so that ProtID can be put in front as a further column.
    const QString columns =
        u("(ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang, lastChange, mGUID)");

    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    // No find group: the start's archive check has nothing to add then.
    localExec(u("DELETE FROM tbFundGrp"));
    // The server's log: a row of its own, and the file's user row, logged
    // there already under another GUID.
    AuditRow heldAlready = fileUser;
    // Differs from the file's row in its GUID alone. If rows were compared by GUID only, this
    // entry would be added a second time.
    heldAlready.guid = u("{E2000000-0000-0000-0000-000000000002}");
    for (const AuditRow &r : {serverOwn, heldAlready})
        serverExec(u("INSERT INTO tbProtokoll ") + columns + u(" VALUES (") + values(r) + u(")"));
    // Reads the ids the server assigned by itself. The file's two rows are then stored under the
    // same two ids, which forces the clash this test is about.
    const QStringList serverIds = serverRows(u("SELECT ProtID FROM tbProtokoll ORDER BY ProtID"));
    ASSERT_EQ(serverIds.size(), 2);
    // The file's rows under the very ids the server gave its own.
    localExec(u("INSERT INTO tbProtokoll (ProtID, ") + columns.mid(1) + u(" VALUES (") +
              serverIds.at(0) + u(", ") + values(fileFeature) + u("), (") + serverIds.at(1) +
              u(", ") + values(fileUser) + u(")"));

    // Every audit row about these records on the server, each column but
    // the id as psql would compare it.
    const auto serverAudit = [&] {
        // The three table names keep out the rows the synchronisation logs about itself. to_char
        // brings the time into the form used by at(), so the lines can be compared as text.
        return serverRows(u("SELECT ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang, "
                            "to_char(lastChange, 'YYYY-MM-DD HH24:MI:SS'), mGUID FROM tbProtokoll "
                            "WHERE ProtTable IN ('tbAusgrab', 'tbBefund', 'tbUser') "
                            "ORDER BY lastChange, mGUID"));
    };
    // Takes the record id as a separate argument because the expected one may differ from the one
    // in the row: the feature's entry is expected with the id its feature has on the server.
    const auto text = [](const AuditRow &r, const QString &id) {
        return QStringList{QString::fromLatin1(r.table),
                           id,
                           r.label,
                           QString::number(r.userId),
                           r.user,
                           r.action,
                           r.time,
                           r.guid}
            .join(u("|"));
    };

    // The second round repeats the first with unchanged data and expects the very same three rows,
    // so an import that added its rows again would show up here.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The preceding round ended on the server, so the program has to go back to the file
        // database before it can serve as source again.
        startOn(0);
        script({u("msgbox: Ja"), u("msgbox: OK")});
        const int from = mark();
        EXPECT_TRUE(runSync());
        EXPECT_EQ(messagesSince(from),
                  (QStringList{u("Möchten Sie das Protokoll importieren?"),
                               u("Sedimo muss einmal neu gestartet werden.")}));
        // The feature is looked up by its mGUID, since its id on the server need not be 11.
        const QString featureId = serverRows(u("SELECT BfnID FROM tbBefund WHERE mGUID = "
                                               "'{B1000000-0000-0000-0000-000000000011}'"))
                                      .value(0);
        ASSERT_FALSE(featureId.isEmpty());
        EXPECT_EQ(serverAudit(),
                  (QStringList{text(serverOwn, u("900")), text(fileFeature, featureId),
                               text(heldAlready, u("7"))}));
        // The server's own rows kept their ids; the file's row took a new one.
        // By their GUIDs, not a prefix: the sync logs rows of its own under
        // random GUIDs, and one in 256 of those starts with the same digits.
        EXPECT_EQ(serverRows(u("SELECT ProtID FROM tbProtokoll WHERE mGUID IN ('") +
                             serverOwn.guid + u("', '") + heldAlready.guid +
                             u("') ORDER BY ProtID")),
                  serverIds);
        const QStringList fresh = serverRows(u("SELECT ProtID FROM tbProtokoll WHERE mGUID = '") +
                                             fileFeature.guid + u("'"));
        ASSERT_EQ(fresh.size(), 1);
        EXPECT_FALSE(serverIds.contains(fresh.first()));
    }
}

TEST_P(ServerSync, LocalToServerBringsAStaffMemberOfAnExcavationWithItsAssignment)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    // The staff member has no direct link to an excavation; the assignment inserted next is what
    // ties 41 to the first one. The final join runs over both ids of that assignment and ends at
    // the excavation's mGUID.
    localExec(u("INSERT INTO tbMitarbeiter (MitarbeiterID, MAVorname, MANachname, mGUID, "
                "LastChange) VALUES (41, 'Ida', 'Grün', '{E1000000-0000-0000-0000-000000000041}', "
                "'2026-01-05 10:00:00')"));
    localExec(u("INSERT INTO tbMitarbeiterZuordnung (MAID, AsgID) VALUES (41, 1)"));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    EXPECT_TRUE(runSync());
    EXPECT_EQ(serverRows(u("SELECT m.MAVorname, m.MANachname, a.mGUID FROM tbMitarbeiter m JOIN "
                           "tbMitarbeiterZuordnung z ON z.MAID = m.MitarbeiterID JOIN tbAusgrab a "
                           "ON a.AsgID = z.AsgID WHERE m.mGUID = "
                           "'{E1000000-0000-0000-0000-000000000041}'")),
              QStringList{u("Ida|Grün|{A1000000-0000-0000-0000-000000000001}")});
}

// The server gave the id of a synchronised feature to a record of its own:
// that record stays, the feature comes under a fresh id and its find group
// and relations follow it.
TEST_P(ServerSync, AnIdTheServerGaveAnotherRecordLeavesThatRecordAndTheSyncedOneTakesAFreshId)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    // The server's own excavation takes an id far from 1 and 2, so that the feature below it is
    // the record that collides with a synchronised one.
    serverExec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt, mGUID) VALUES (900, 'Server', "
                 "'{D1000000-0000-0000-0000-000000000900}')"));
    // Same id 11 as the feature in the file database, but a different mGUID. An import that
    // matched by id would overwrite this row.
    serverExec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, BfnMemo, mGUID) VALUES (11, 'S', "
                 "900, 'eigener', '{D1000000-0000-0000-0000-000000000011}')"));
    script({u("msgbox: Ja"), u("msgbox: OK")});
    EXPECT_TRUE(runSync());
    EXPECT_EQ(serverRows(u("SELECT BfnNr, BfnMemo, mGUID FROM tbBefund WHERE BfnID = 11")),
              QStringList{u("S|eigener|{D1000000-0000-0000-0000-000000000011}")});
    // Leaving out id 11 shows that feature "1" arrived as a row of its own. For feature "2" no
    // particular id is required.
    EXPECT_EQ(serverRows(u("SELECT BfnNr, BfnMemo FROM tbBefund WHERE BfnID <> 11 AND BfnID > 0 "
                           "ORDER BY BfnNr")),
              (QStringList{u("1|Grube"), u("2|Pfostenloch")}));
    EXPECT_EQ(serverRows(u("SELECT g.mGUID, b.mGUID FROM tbFundGrp g JOIN tbBefund b ON "
                           "b.BfnID = g.FndBfnNr")),
              QStringList{u("{C1000000-0000-0000-0000-000000000021}|"
                            "{B1000000-0000-0000-0000-000000000011}")});
    EXPECT_EQ(serverRows(u("SELECT a.BfnNr, b.BfnNr FROM tbStrat s JOIN tbBefund a ON a.BfnID = "
                           "s.StratBfnID JOIN tbBefund b ON b.BfnID = s.StratBezugBfnID")),
              QStringList{u("1|2")});
}

TEST_P(ServerSync, ServerToLocalTakesAnEditAfterBackingTheFileDatabaseUp)
{
    startOn(0);
    // Both ends get the same records with the same mGUIDs, so what follows is an update of a known
    // record and not an insert.
    recordTwoExcavations([this](const QString &sql) {
        localExec(sql);
        serverExec(sql);
    });
    // Only the server's version changes, and its LastChange is later than the file's 2026-01-05.
    serverExec(u("UPDATE tbBefund SET BfnMemo = 'Grube mit Holzkohle', LastChange = "
                 "'2026-02-01 09:00:00' WHERE BfnID = 11"));
    serverExec(u("INSERT INTO tbProtokoll (ProtTable, ID, Bezeichnung, UserID, UserName, Vorgang) "
                 "VALUES ('tbBefund', 11, '1', 1, 'Admin', 'geändert')"));
    startOn(2);

    script({u("msgbox: Nein"), u("msgbox: OK")});
    EXPECT_TRUE(runSync());

    EXPECT_EQ(Module1::dbKind(), 0);
    // The sqlite3 tool reads the database file directly, without the program's own database layer.
    // When no tool is found the test ends here, and the checks below do not run.
    const QString sqlite = outsideChecker(u("sqlite3"));
    if (sqlite.isEmpty())
        return;
    EXPECT_EQ(checkerOutput(sqlite, {dataPath(u("Kelvasa.mdb")),
                                     u("SELECT BfnMemo FROM tbBefund WHERE BfnID = 11")})
                  .trimmed(),
              u("Grube mit Holzkohle"));
    // "Nein": the server's audit rows stayed there; only the run's own end row.
    EXPECT_EQ(localRows(u("SELECT ProtTable, Vorgang FROM tbProtokoll")),
              QStringList{u("DatenExport von Server auf lokal|beendet")});

    const QStringList backups = QDir(dataPath(u("BackUp")))
                                    .entryList({u("KelvasaBackupVorImport_*.zip")}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    const QString python = outsideChecker(u("/usr/bin/python3"));
    if (python.isEmpty())
        return;
    // Prints the member names on one line, then the integrity result, then the feature's memo. The
    // expected memo is "Grube" and not "Grube mit Holzkohle", which dates the copy to the time
    // before the import.
    const QString out = checkerOutput(
        python, {u("-c"),
                 u("import zipfile,sqlite3,sys,tempfile,os\n"
                   "z=zipfile.ZipFile(sys.argv[1]); d=tempfile.mkdtemp()\n"
                   "print(','.join(z.namelist()))\n"
                   "p=z.extract('Kelvasa.mdb', d)\n"
                   "c=sqlite3.connect(p)\n"
                   "print(c.execute('PRAGMA integrity_check').fetchone()[0])\n"
                   "print(c.execute('SELECT BfnMemo FROM tbBefund WHERE BfnID = 11').fetchone()[0])\n"),
                 dataPath(u("BackUp/") + backups.first())});
    // The backup holds the file database as it was before the import.
    EXPECT_EQ(out, u("Kelvasa.mdb\nok\nGrube\n"));
}

// A backup folder that cannot be made (its name taken by a file) leaves the
// target as it was, whichever way the synchronisation runs and whatever the
// answer to the backup's error: a message names the folder and no member
// reaches the import.
TEST_P(ServerSync, WithoutABackupOfTheTargetNothingIsWrittenAndTheFolderIsNamed)
{
    struct Case
    {
        const char *name;
        int startKind;
        const char *answer;
    };
    // "error: 1" continues after the backup's error and "error: 2" leaves. The expectations below
    // are the same for all cases, because neither answer may lead to an import without a backup.
    const Case cases[] = {
        {"file database to the server, continued", 0, "error: 1"},
        {"server to the file database, continued", 2, "error: 1"},
        {"server to the file database, left", 2, "error: 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Relations and find groups go before the features they refer to, and the features before
        // their excavations. Both ends are cleared because the preceding round may have filled
        // either of them as its source.
        for (const QString &table : {u("tbStrat"), u("tbFundGrp"), u("tbBefund"), u("tbAusgrab")}) {
            serverExec(u("DELETE FROM ") + table);
            localExec(u("DELETE FROM ") + table);
        }
        startOn(c.startKind);
        recordTwoExcavations([this, &c](const QString &sql) {
            if (c.startKind == 0)
                localExec(sql);
            else
                serverExec(sql);
        });
        restarts.clear();
        frmImEx::state().restartNeeded = false;
        // cleanPath removes a trailing slash. The same text then serves as the name of the
        // blocking file and as the folder name expected in the message.
        const QString backup = QDir::cleanPath(frmImEx::backupFolder());
        writeBytes(backup, "kein Ordner");
        CoreRecorder core;
        ImExSync::setImportCore(core.core());
        script({QString::fromLatin1(c.answer), u("msgbox: OK")});
        const int from = mark();
        EXPECT_FALSE(runSync());

        EXPECT_EQ(kindsSince(from), (QStringList{u("error"), u("msgbox"), u("dialog")}));
        EXPECT_EQ(ErrPtnr::lastReport().proc, u("makeCopyOfDB"));
        // This is the only message of the run: it ends before the question about the audit log and
        // before the restart notice.
        EXPECT_EQ(messagesSince(from),
                  QStringList{u("Im Ordner ") + backup + u(" konnte kein Backup angelegt werden.\r\n"
                                                         "Der Import wurde abgebrochen. Es wurden "
                                                         "keine Daten übernommen.")});
        EXPECT_TRUE(core.calls.isEmpty());
        // The target is the end opposite to startKind, so a start on 0 is checked on the server
        // and a start on 2 in the file database.
        const QStringList target = c.startKind == 0 ? serverRows(u("SELECT AsgID FROM tbAusgrab"))
                                                    : localRows(u("SELECT AsgID FROM tbAusgrab"));
        EXPECT_TRUE(target.isEmpty()) << target.join(u(",")).toStdString();
        EXPECT_TRUE(restarts.isEmpty());
        EXPECT_FALSE(frmImEx::state().restartNeeded);
        // The blocking file must go before the next round writes its own, and the hook must be
        // cleared because the recorder it points to lives only for this round.
        QFile::remove(backup);
        ImExSync::setImportCore({});
    }
}

TEST_P(ServerSync, ATargetThatDoesNotOpenImportsNothingAndWritesNoEndRow)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    // A server address where nothing listens.
    Module1::Write_INI(u("Postgres"), u("Port"), u("1"));
    // The recorder shows that the import core is not reached at all when the connection to the
    // target fails.
    CoreRecorder core;
    ImExSync::setImportCore(core.core());
    script({u("msgbox: Nein"), u("msgbox: OK")});
    const int from = mark();
    // The restart is still asked for, although nothing was imported. The failure shows in the log
    // line and in the missing end row, not in the return value.
    EXPECT_TRUE(runSync());

    const QStringList texts = messagesSince(from);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), u("Sedimo muss einmal neu gestartet werden."));
    EXPECT_TRUE(core.calls.isEmpty());
    EXPECT_TRUE(serverRows(u("SELECT AsgID FROM tbAusgrab")).isEmpty());
    // The backup belongs to the target, so with no target reached not even its folder is made. The
    // exported members stay in the import folder, unlike after a completed run.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("BackUp"))));
    EXPECT_TRUE(importMembers().contains(u("Ausgrabung.xml")));
    EXPECT_EQ(restarts.size(), 1);
    EXPECT_TRUE(serverRows(u("SELECT Vorgang FROM tbProtokoll")).isEmpty());
    // The start row is written to the source before the target is opened. It remains alone, which
    // tells an interrupted run from a finished one.
    EXPECT_EQ(localRows(u("SELECT Vorgang FROM tbProtokoll")), QStringList{u("gestartet")});
    EXPECT_TRUE(programLog().contains(u("(Ziel nicht erreicht)")));
}

TEST_P(ServerSync, LeavingAnErrorDialogTakesTheWholeImportBackAndStaysOnTheTarget)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    CoreRecorder core;
    // Ausgrabung.xml is really imported, so the server has rows to take back when Befund.xml
    // throws. With a core that only records, the empty tbAusgrab below would prove nothing.
    core.also = [](frmImEx &w, const QString &folder, const QString &file) {
        if (file == u("Befund.xml"))
            throw SedimoError(3021, u("Kein aktueller Datensatz."), u("frmImEx"));
        w.importXmlTable(folder, file,
                         file == u("Ausgrabung.xml") ? u("tbAusgrab") : u("tbSchnitt"), false);
    };
    ImExSync::setImportCore(core.core());
    script({u("error: 2")});
    EXPECT_FALSE(runSync());

    // Taking the import back does not switch the program back: it stays connected to the server,
    // and the disabled controls keep the window from starting another run.
    EXPECT_EQ(Module1::dbKind(), 2);
    EXPECT_TRUE(serverRows(u("SELECT AsgID FROM tbAusgrab")).isEmpty());
    // Only the backup taken before the import stays in the server's log.
    EXPECT_EQ(serverRows(u("SELECT ProtTable FROM tbProtokoll")),
              QStringList{u("Datensicherung von Server auf lokal")});
    EXPECT_TRUE(restarts.isEmpty());
    EXPECT_FALSE(frmImEx::state().restartNeeded);
    EXPECT_EQ(controlsAfter, (QList<bool>{false, false, false}));
    EXPECT_TRUE(importMembers().contains(u("Befund.xml")));
}

// "Leave" in the error dialog of a member's bulk step (the features' member
// holding one mGUID twice) ends the run as leaving the run's own dialog
// does: no later member, nothing of the import on the server, no restart.
TEST_P(ServerSync, LeavingAMembersStagingStepTakesTheWholeImportBack)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    CoreRecorder core;
    // Edits the exported features' member just before its import: the GUID of feature 12 is
    // replaced by that of feature 11, so two records carry the same one. The ASSERT before it
    // makes sure there is something to replace.
    core.also = [](frmImEx &w, const QString &folder, const QString &file) {
        if (file == u("Befund.xml")) {
            QByteArray bytes = readBytes(folder + file);
            ASSERT_TRUE(bytes.contains("B1000000-0000-0000-0000-000000000012"));
            bytes.replace("B1000000-0000-0000-0000-000000000012",
                          "B1000000-0000-0000-0000-000000000011");
            writeBytes(folder + file, bytes);
        }
        // Looks up table and mode by file name, so each member is imported with the settings from
        // the member table and the failure comes from the duplicate alone.
        for (const ImExSync::Member &m : ImExSync::members())
            if (QLatin1String(m.file) == file)
                w.importXmlTable(folder, file, QString::fromLatin1(m.table), m.syncMode);
    };
    ImExSync::setImportCore(core.core());
    script({u("error: 2")});
    const int from = mark();
    EXPECT_FALSE(runSync());

    EXPECT_EQ(kindsSince(from).count(u("error")), 1);
    EXPECT_TRUE(messagesSince(from).isEmpty()) << messagesSince(from).join(u("\n")).toStdString();
    // The error is reported by the member's own import step and not by the run. One error dialog,
    // no message box and Befund.xml as the last call show that the answer ended the run at once.
    EXPECT_EQ(ErrPtnr::lastReport().proc, u("importFastDefault"));
    ASSERT_FALSE(core.calls.isEmpty());
    EXPECT_EQ(core.calls.last(), u("Befund.xml|tbBefund|0"));
    EXPECT_EQ(Module1::dbKind(), 2);
    EXPECT_TRUE(serverRows(u("SELECT AsgID FROM tbAusgrab")).isEmpty());
    EXPECT_TRUE(serverRows(u("SELECT BfnID FROM tbBefund WHERE BfnID > 0")).isEmpty());
    EXPECT_TRUE(restarts.isEmpty());
    EXPECT_FALSE(frmImEx::state().restartNeeded);
}

TEST_P(ServerSync, NoTickedExcavationDoesNothing)
{
    startOn(0);
    // Has a handler of its own because runSync ticks every excavation. The export is called
    // directly, with nothing ticked.
    dialogs().setDialogHandler(u("frmImEx"), [&](QDialog *d) {
        auto *w = qobject_cast<frmImEx *>(d);
        w->ExportAllDataServer();
        d->reject();
    });
    bool sync = true;
    const int from = mark();
    EXPECT_FALSE(frmImEx::showExport(sync));
    EXPECT_TRUE(messagesSince(from).isEmpty());
    EXPECT_EQ(Module1::dbKind(), 0);
    EXPECT_TRUE(restarts.isEmpty());
    // Even the program log is missing, so the run stopped before it noted the start of an import.
    EXPECT_FALSE(QFileInfo::exists(dataPath(u("Sedimo.log"))));
}

TEST_P(ServerSync, RefusedRowsBringOneMessageAndYesShowsTheTmpFolder)
{
    struct Case
    {
        bool longTexts, keyConflicts;
        const char *head;
        const char *answer;
    };
    // Long texts, key conflicts and both at once each have a wording of their own. With both flags
    // set one general message is expected, not the two single ones in a row.
    const Case cases[] = {
        {true, false,
         "Es gab beim Import Einträge, die das Maximum \r\nvon 4000 Zeichen für Oracle "
         "überschritten haben.",
         "Nein"},
        {false, true,
         "Es gab beim Import Einträge, die eine Schlüsselverletzung verursacht haben.", "Ja"},
        {true, true, "Es gab beim Import Einträge, die ein Problem verursacht haben.", "Ja"},
    };
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.head);
        // The preceding round left the program on the server. Done here and not through startOn,
        // so that a failed connection ends the test itself.
        Module1::setDbKind(0);
        ASSERT_TRUE(Module1::getConnection(false, false));
        frmImEx::state() = frmImEx::State();
        opened.clear();
        CoreRecorder core;
        // Sets the flags during the features' member, as an import that refused rows there would
        // leave them. No real row has to be refused for the message to appear.
        core.also = [&](frmImEx &, const QString &, const QString &file) {
            if (file == u("Befund.xml")) {
                frmImEx::state().longTextsRejected = c.longTexts;
                frmImEx::state().keyConflictsRejected = c.keyConflicts;
            }
        };
        ImExSync::setImportCore(core.core());
        script({u("msgbox: Nein"), u("msgbox: ") + QString::fromUtf8(c.answer), u("msgbox: OK")});
        const int from = mark();
        runSync();
        const QStringList texts = messagesSince(from);
        // The question about the refused rows comes second, between the one about the audit log
        // and the restart notice. The size is checked first because at(1) needs that entry to
        // exist.
        ASSERT_EQ(texts.size(), 3);
        EXPECT_EQ(texts.at(1), QString::fromUtf8(c.head)
                                   + u("\r\nDiese wurden nicht importiert, bzw. aktualisiert."
                                       "\r\nMöchten Sie die Einträge sehen?"));
        // Only "Ja" opens the folder. absolutePath() gives it without the slash at the end, which
        // is the form the opener receives.
        EXPECT_EQ(opened, QString::fromUtf8(c.answer) == u("Ja")
                              ? QStringList{QDir(dataPath(u("Tmp/"))).absolutePath()}
                              : QStringList{});
    }
}

TEST_P(ServerSync, ExchangedFilesLandFlatInTheArchiveOnlyWhenSourcesAreTicked)
{
    struct Case
    {
        bool ticked;
        QStringList archive;
        QStringList leftInFolder;
    };
    // When ticked, neu.jpg moves next to alt.jpg, while liste.xml neither reaches the archive nor
    // stays in the folder. When not ticked, the archive keeps alt.jpg alone and both exchanged
    // files stay where they are.
    const Case cases[] = {
        {true, {u("alt.jpg"), u("neu.jpg")}, {}},
        {false, {u("alt.jpg")}, {u("liste.xml"), u("neu.jpg")}},
    };
    serverExec(u("INSERT INTO tbAusgrab (AsgID, AsgTxt) VALUES (1, 'Nordhang')"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticked);
        startOn(2);
        // The first round adds neu.jpg to the archive, so the folder is rebuilt with alt.jpg alone
        // before each round.
        QDir(dataPath(u("Archiv"))).removeRecursively();
        QDir().mkpath(dataPath(u("Archiv")));
        writeBytes(dataPath(u("Archiv/alt.jpg")), "alt");
        CoreRecorder core;
        // The exchanged files of the export, as the member writer leaves them.
        core.also = [&](frmImEx &, const QString &folder, const QString &file) {
            if (file != u("Quellen.xml"))
                return;
            QDir().mkpath(folder + u("QuellenExport"));
            writeBytes(folder + u("QuellenExport/neu.jpg"), "neu");
            writeBytes(folder + u("QuellenExport/liste.xml"), "<x/>");
        };
        ImExSync::setImportCore(core.core());
        script({u("msgbox: Nein"), u("msgbox: OK")});
        runSync([&](frmImEx *w) { w->findChild<QCheckBox *>(u("chkBilder"))->setChecked(c.ticked); });
        EXPECT_EQ(QDir(dataPath(u("Archiv"))).entryList(QDir::Files, QDir::Name), c.archive);
        EXPECT_EQ(QDir(dataPath(u("Tmp/Import/QuellenExport"))).entryList(QDir::Files, QDir::Name),
                  c.leftInFolder);
    }
}

TEST_P(ServerSync, TowardsTheServerNoSourceFileTravelsAndTheFolderIsEmptiedAtTheEnd)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    localExec(u("INSERT INTO tbQuelle (QuelleID, Name, AsgNr, mGUID) VALUES "
                "(41, 'plan.jpg', 1, '{E1000000-0000-0000-0000-000000000041}')"));
    writeBytes(dataPath(u("Archiv/plan.jpg")), "plan");
    QStringList atSources;
    CoreRecorder core;
    // Looks into the exchange folder when the sources' member is reached, which is when an
    // exported plan.jpg would have to lie there. The later member then puts in a file of its own,
    // to see that it is still moved to the archive at the end.
    core.also = [&](frmImEx &, const QString &folder, const QString &file) {
        if (file == u("Quellen.xml"))
            atSources = QDir(folder + u("QuellenExport")).entryList(QDir::Files);
        if (file == u("FundEBilder.xml")) {
            QDir().mkpath(folder + u("QuellenExport"));
            writeBytes(folder + u("QuellenExport/eigenschaft.jpg"), "bild");
        }
    };
    ImExSync::setImportCore(core.core());
    script({u("msgbox: Nein"), u("msgbox: OK")});
    runSync([](frmImEx *w) { w->findChild<QCheckBox *>(u("chkBilder"))->setChecked(true); });
    EXPECT_TRUE(atSources.isEmpty()) << atSources.join(u(",")).toStdString();
    EXPECT_TRUE(QDir(dataPath(u("Tmp/Import/QuellenExport"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QDir(dataPath(u("Archiv"))).entryList(QDir::Files, QDir::Name),
              (QStringList{u("eigenschaft.jpg"), u("plan.jpg")}));
}

namespace {

// The deletion protocol of the test's server and features of the file
// database whose deletions a trigger notes in order.
class DelStrat : public ServerSync
{
protected:
    void SetUp() override
    {
        ServerSync::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        serverExec(u("DELETE FROM tbStratDelProt"));
        // The counter n keeps the order in which features were deleted, which the features' own
        // table can no longer show. The trigger belongs to the database file and so notes
        // deletions made over other connections too.
        localExec(u("CREATE TABLE geloescht (n INTEGER PRIMARY KEY AUTOINCREMENT, id INTEGER)"));
        localExec(u("CREATE TRIGGER notiere AFTER DELETE ON tbBefund BEGIN INSERT INTO geloescht "
                    "(id) VALUES (old.BfnID); END"));
        localExec(u("INSERT INTO tbBefund (BfnID, BfnNr, BfnAsgNr, mGUID) VALUES "
                    "(1, '1', 1, '{F0000000-0000-0000-0000-000000000001}'), "
                    "(2, '2', 1, '{F0000000-0000-0000-0000-000000000002}'), "
                    "(3, '3', 1, '{F0000000-0000-0000-0000-000000000003}'), "
                    "(4, '4', 1, '{F0000000-0000-0000-0000-000000000004}')"));
    }
    // The id is used twice, as record id and as last digit of the mGUID: 3 gives a GUID ending in
    // 003, matching feature 3 from SetUp. It must therefore be a single digit.
    void logDeletion(int id, const char *when)
    {
        serverExec(u("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN2ID, BEZUGID, mGUID, "
                     "LastChange) VALUES ('tbBefund', %1, 0, 0, "
                     "'{F0000000-0000-0000-0000-00000000000%1}', '%2')")
                       .arg(id)
                       .arg(QString::fromLatin1(when)));
    }
    QString carrier() const { return dataPath(u("Tmp/Export/DelStrat.xml")); }
};

} // namespace

TEST_P(DelStrat, ReplaysTheServersDeletionsOldestFirstAndReturnsToTheKind)
{
    for (int start : {0, 2}) {
        SCOPED_TRACE(start);
        localExec(u("DELETE FROM geloescht"));
        serverExec(u("DELETE FROM tbStratDelProt"));
        startOn(start);
        // The later deletion is logged first, so replaying in insertion order would give 3, 1 and
        // not the expected 1, 3. The second round uses 4 and 2, because features 1 and 3 are gone
        // by then.
        logDeletion(start == 0 ? 3 : 4, "2026-03-03 08:00:00");
        logDeletion(start == 0 ? 1 : 2, "2026-03-01 08:00:00");
        // An old carrier file from an interrupted call is replaced.
        writeBytes(carrier(), "alt");
        EXPECT_TRUE(mDBHelper::DelStratFromServer());
        EXPECT_EQ(localRows(u("SELECT id FROM geloescht ORDER BY n")),
                  start == 0 ? (QStringList{u("1"), u("3")}) : (QStringList{u("2"), u("4")}));
        EXPECT_FALSE(QFileInfo::exists(carrier()));
        // The call needs both databases, so the program has to come back to the kind it started
        // on, with an open connection.
        EXPECT_EQ(Module1::dbKind(), start);
        ASSERT_TRUE(Module1::dbConnection() && Module1::dbConnection()->isOpen());
    }
}

TEST_P(DelStrat, AnEmptyProtocolWritesNoFileAndChangesNothing)
{
    for (int start : {0, 2}) {
        SCOPED_TRACE(start);
        startOn(start);
        // Nothing to replay counts as success, unlike a protocol table that cannot be read, for
        // which the next test expects false.
        EXPECT_TRUE(mDBHelper::DelStratFromServer());
        EXPECT_FALSE(QFileInfo::exists(carrier()));
        EXPECT_EQ(Module1::dbKind(), start);
        EXPECT_EQ(localRows(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID > 0")), QStringList{u("4")});
    }
}

TEST_P(DelStrat, AMissingProtocolTableOnTheServerFailsAndRestoresTheKind)
{
    serverExec(u("DROP TABLE tbStratDelProt"));
    startOn(0);
    const int from = mark();
    EXPECT_FALSE(mDBHelper::DelStratFromServer());
    EXPECT_EQ(Module1::dbKind(), 0);
    ASSERT_TRUE(Module1::dbConnection() && Module1::dbConnection()->isOpen());
    // Queried through the program's own connection and not through localRows, which shows that the
    // restored connection really works on the file database.
    EXPECT_EQ(Module1::dbConnection()->queryColumn(u("SELECT COUNT(*) FROM tbBefund WHERE BfnID > 0")),
              QStringList{u("4")});
    EXPECT_TRUE(textsSince(from).isEmpty());
}

TEST_P(ServerSync, TheExtendedVariantReplaysServerDeletionsBeforeTheExport)
{
    startOn(0);
    recordTwoExcavations([this](const QString &sql) { localExec(sql); });
    serverExec(u("DELETE FROM tbStratDelProt"));
    // Marks feature 12 as deleted on the server while the file database still has it. If the
    // export came first, the feature would travel to the server again.
    serverExec(u("INSERT INTO tbStratDelProt (ProtTable, BFN1ID, BFN2ID, BEZUGID, mGUID, "
                 "LastChange) VALUES ('tbBefund', 12, 0, 0, "
                 "'{B1000000-0000-0000-0000-000000000012}', '2026-03-01 08:00:00')"));
    Module1::setIsExtendedMode(true);
    CoreRecorder core;
    QStringList featuresExported;
    // Keeps the content of the features' member as the import finds it. The size check below also
    // shows that the member was handed over exactly once.
    core.also = [&](frmImEx &, const QString &folder, const QString &file) {
        if (file == u("Befund.xml"))
            featuresExported << QString::fromUtf8(readBytes(folder + file));
    };
    ImExSync::setImportCore(core.core());
    script({u("msgbox: Nein"), u("msgbox: OK")});
    runSync();
    EXPECT_EQ(localRows(u("SELECT BfnID FROM tbBefund WHERE BfnID > 0")), QStringList{u("11")});
    ASSERT_EQ(featuresExported.size(), 1);
    EXPECT_FALSE(featuresExported.first().contains(u("B1000000-0000-0000-0000-000000000012")));
    EXPECT_TRUE(featuresExported.first().contains(u("B1000000-0000-0000-0000-000000000011")));
}

// Both fixtures prepare a server database in SetUp, so they are set up for the PostgreSQL backend
// alone.
SEDIMO_DB_POSTGRESQL_ONLY(ServerSync);
SEDIMO_DB_POSTGRESQL_ONLY(DelStrat);
