// The import runs: unpacking the exchange file, the member lists of a data
// run and of a find-spot run, the run rows in the database and the import
// button.
#include "frmImEx.h"
#include "frmImEx_idmap.h"

#include "frmImEx_state.h"

#include "CGUnzipFiles.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_instance.h"
#include "core/Module1_log.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/RowsetXml.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "core_ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {

using M = frmImEx::MemberTable;

// A member takes a single switch function, so the two conditions for this table are joined here.
bool findSpotObjects()
{
    return Module1::checkGemarkung() && Module1::hasFndStObj();
}

// Empty until setImportConverterFolder is called; importBestattungen then falls back to the
// application's own folder.
QString &converterFolder()
{
    static QString folder;
    return folder;
}

// Unpacking, reading and clearing all use this path. The trailing slash is part of it.
QString importFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/Import/");
}

// The audit rows of the runs name where they ran.
QString runTable(const char *run)
{
    return QString::fromLatin1(run) +
           (Module1::dbKind() == 0 ? QStringLiteral(" auf lokal") : QStringLiteral(" auf Server"));
}

// With a database kind of 0, the run "DatenImport" is recorded under "DatenImport auf lokal", with
// any other kind under "DatenImport auf Server".
void writeRunRow(const char *run, const char *action)
{
    mHelper::writeProtokoll(runTable(run), 1, QStringLiteral("-"), QString::fromUtf8(action));
}

// The hourglass while a run is busy, and the window's busy flag.
class BusyRun
{
public:
    // The flag belongs to the window and is held by reference, so the window must outlive this
    // object. While it is set, reject() refuses to close the window.
    explicit BusyRun(bool &busy) : m_busy(busy) { m_busy = true; }
    ~BusyRun()
    {
        // The cursor is released by hand because members are destroyed only after this body has
        // run; this way it goes back before the flag is cleared.
        m_wait.release();
        m_busy = false;
    }

private:
    bool &m_busy;
    WaitCursor m_wait;
};

const QString kRestart = QStringLiteral("Sedimo muss einmal neu gestartet werden.");

M member(const char *file, const char *table, bool (*enabled)() = nullptr)
{
    return M{QString::fromLatin1(file), QString::fromLatin1(table), enabled};
}

} // namespace

// The order is the order of import. Shapes.xml must stay ahead of ShapeKoordinaten.xml and
// ShapeGroups.xml, because merging a shape can empty its stored outline and take its staged rows
// out of those two files before they are read. Ausgrabung.xml also marks where findSpotRunMembers
// stops, so a member moved across it joins or leaves the find-spot run.
const QList<frmImEx::MemberTable> &dataRunMembers()
{
    static const QList<M> members = {
        member("Fundstellen.xml", "tbFundstellen", &Module1::checkGemarkung),
        member("FundstellenKoord.xml", "tbFndstKoord", &Module1::checkGemarkung),
        member("FndStObj.xml", "tbFndStObj", &findSpotObjects),
        member("Shapes.xml", "tbShapes", &Module1::existsShapes),
        member("ShapeKoordinaten.xml", "tbShapeKoordinaten", &Module1::existsShapes),
        member("ShapeGroups.xml", "tbShapeTags", &Module1::existsShapes),
        member("GeoPics.xml", "tbGeoPic", &Module1::existsShapes),
        member("Ausgrabung.xml", "tbAusgrab"),
        member("AusgrabZusatz.xml", "tbAusgrabZusatz", &Module1::hasAusgrabZusatz),
        member("Schnitte.xml", "tbSchnitt"),
        member("Flaeche.xml", "tbFlaeche"),
        member("Befundkomplex.xml", "tbBfnKomplex"),
        member("Bauphase.xml", "tbBauphase"),
        member("Befund.xml", "tbBefund"),
        member("Bestattungen.xml", "tbBestattungen", &Module1::hasBestattungen),
        member("Strat.xml", "tbStrat"),
        member("Befundangabe.xml", "tbBefAngabe"),
        member("Fund.xml", "tbFundGrp"),
        member("Einzelfunde.xml", "tbEFund"),
        member("Funddetails.xml", "tbFundDetails"),
        member("Quellen.xml", "tbQuelle"),
        member("Tagebuch.xml", "tbTagebuch"),
        member("Fotobuch.xml", "tbFotobuch"),
        member("Mitarbeiter.xml", "tbMitarbeiter"),
        member("Bauphasenzuordnung.xml", "tbBfnBauBezug"),
        member("Befundkomplexzuordnung.xml", "tbBfnKomplexZuordnung"),
        member("Schnittzuordnung.xml", "tbSchnittZuordnung"),
        member("SchnittKomplexzuordnung.xml", "tbSchnittKomplexZO", &Module1::isExtendedMode),
        member("Quellenzuordnung.xml", "tbQuellenBezug"),
        member("Besprechung.xml", "tbBesprechung", &Module1::existsBesprechung),
        member("Flaechenzuordnung.xml", "tbFlaechenZuordnung"),
        member("Quadrant.xml", "tbQuadrant"),
        member("BfnFlaeche.xml", "tbBfnFlaeche"),
        member("CAD.xml", "tbCad", &Module1::hasCAD),
        member("Mitarbeiterzuordnung.xml", "tbMitarbeiterZuordnung"),
        member("MitarbeiterzuordnungN.xml", "tbMitarbeiterZuordnungN", &Module1::hasMAZuordnungN),
        member("TagebuchMitarbeiter.xml", "tbTagebuchMAZuordnung"),
        member("Fundzuordnung.xml", "tbFndzuordnung"),
        member("FundMasse.xml", "tbFndMasse"),
        member("FundMengen.xml", "tbFndZettelMengen"),
        member("Archiv.xml", "tbArchiv", &Module1::hasArchiv),
        member("FundRestdetails.xml", "tbFundRestDetails", &Module1::hasRest),
        member("FundEBilder.xml", "tbFndEigenschaftenBild"),
        member("Protokoll.xml", "tbProtokoll"),
    };
    return members;
}

// Derived from the data run's list, which leaves six members, from Fundstellen.xml to
// ShapeGroups.xml. Their order carries over, and with it the rule that shapes come before their
// vertices and tags.
const QList<frmImEx::MemberTable> &findSpotRunMembers()
{
    // The data run's find spots and geometries, without the georeferenced
    // pictures, under the same switches.
    static const QList<M> members = [] {
        QList<M> out;
        for (const M &m : dataRunMembers()) {
            // The list is cut at this name, so renaming the member in dataRunMembers would let the
            // whole data run into the find-spot run.
            if (m.member == QLatin1String("Ausgrabung.xml"))
                break;
            if (m.member != QLatin1String("GeoPics.xml"))
                out << m;
        }
        return out;
    }();
    return members;
}

// An empty folder brings back the default, the application's folder.
void setImportConverterFolder(const QString &folder)
{
    converterFolder() = folder;
}

// Qt sends both the Escape key and the closing of the dialog's window through here, so this one
// check keeps the window open during a run.
void frmImEx::reject()
{
    if (m_busy)
        return;
    QDialog::reject();
}

void frmImEx::btnImport_Click()
{
    // An exchange mode other than 0, 1 or 2 does nothing.
    switch (state().exchangeMode) {
    case 0:
        // The closing row of this run is written by importData itself, after a successful import
        // and before the restart.
        writeRunRow("DatenImport", "gestartet");
        importData();
        break;
    case 1:
        importBestattungen();
        break;
    case 2:
        writeRunRow("FundstellenImport", "gestartet");
        importFndSt();
        writeRunRow("FundstellenImport", "beendet");
        break;
    default:
        break;
    }
}

// Asks for the exchange file and unpacks it into the import folder. True means every entry
// arrived. The folder is expected to be empty already, which startRun takes care of.
bool frmImEx::extractData()
{
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Private Function extractData() As Boolean"));
    FileRequest r;
    r.title = QStringLiteral("W\u00e4hlen Sie bitte die Import-Datei aus.");
    r.filter = QStringLiteral("ImExportdateien (*.iep);;IEP-Dateien (*.iep)");
    r.owner = this;
    const QString chosen = DialogService::instance().file(r);
    // A cancelled file dialog ends the run without a message; the callers restore the window.
    if (chosen.isEmpty())
        return false;
    const QFileInfo info(chosen);
    // takeOverSources later looks for the source files beside the chosen archive, so its folder is
    // kept for the rest of the run.
    state().sQuellExportPath = info.absolutePath() + QLatin1Char('/');
    // The window is redrawn now because unpacking runs in this thread and no paint event is
    // handled meanwhile.
    repaint();

    // The archive comes from outside: unless every entry was unpacked, none
    // of it is imported.
    bool unpacked = false;
    scope.step([&] {
        CGUnzipFiles unzip;
        unzip.OverWriteFiles = true;
        const qint32 rc = unzip.Unzip(chosen, importFolder());
        // The unpacker reports failure by its return code, not by an exception. Throwing here
        // passes the code and its message to the error scope and skips the assignment below.
        if (rc != 0) {
            const QString messages = unzip.GetLastMessage();
            throw SedimoError(rc,
                              messages.isEmpty()
                                  ? QStringLiteral("Die Import-Datei konnte nicht entpackt werden.")
                                  : messages,
                              QStringLiteral("frmImEx"));
        }
        // Reached only when nothing above has thrown, so the flag stays false on every kind of
        // failure.
        unpacked = true;
    });
    // A failed unpacking may have left some files behind; they go before the user is told.
    if (!unpacked) {
        Module1::KillInDirWExeption(importFolder(), QString());
        sayImportAborted();
    }
    return unpacked;
}

namespace {

// The members of a run whose switches are on.
QList<frmImEx::MemberTable> runningMembers(const QList<frmImEx::MemberTable> &all)
{
    // The switches are asked once, before the run, so the id mapping and the import work on the
    // same members.
    QList<frmImEx::MemberTable> out;
    for (const frmImEx::MemberTable &m : all) {
        if (m.isOn())
            out << m;
    }
    return out;
}

// The mGUID of the first excavation the import folder's excavation member
// brings; "" when it brings none.
QString firstImportedExcavationGuid()
{
    // Each way of finding nothing ends in an empty text: no member file, no mGUID column, no row,
    // or a file that cannot be parsed. The caller then leaves the current excavation as it is.
    const QString path = frmImEx::memberPath(importFolder(), QStringLiteral("Ausgrabung.xml"));
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return QString();
    try {
        Recordset rs = RowsetXml::open(path);
        const int at = rs.fieldIndex(QStringLiteral("mGUID"));
        return at < 0 || rs.isEOF() ? QString() : rs.field(at).toString();
    } catch (const SedimoError &) {
        return QString(); // the run reports a member it cannot read
    }
}

// The restart after an import opens the excavation it brought: it becomes
// the last one used.
void makeImportedExcavationCurrent(const QString &guid)
{
    // The record is looked up by its mGUID because its number in the database can differ from the
    // one in the exchange file. When no stored excavation has this mGUID, the last one used stays.
    if (guid.isEmpty())
        return;
    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn)
        return;
    const Recordset rs =
        conn->query(QStringLiteral("SELECT AsgID FROM tbAusgrab WHERE mGUID = ?"), {guid});
    if (rs.isEOF())
        return;
    const qint32 id = qint32(rs.field(0).toLongLong());
    Navigation::setAktAsgID(id);
    Module1::saveLastAsg(id);
}

} // namespace

// Imports the members in their order in one transaction, each member a
// savepoint of its own. False when the run was left: then nothing of it
// stays in the database.
static bool importMembersInOneTransaction(frmImEx &window,
                                          const QList<frmImEx::MemberTable> &members,
                                          bool askForProtokoll)
{
    // Two levels of transaction work together here: the outer one makes the run all or nothing,
    // the inner one undoes a single member. A member that fails without the run being left loses
    // its own rows, and the loop goes on with the next.
    ErrPtnr::Scope scope(QStringLiteral("frmImEx"),
                         QStringLiteral("Private Sub importMembers()"));
    const std::shared_ptr<Connection> conn = Module1::dbConnection();
    if (!conn)
        return false;
    const QString folder = importFolder();
    // Every return before run.commit() leaves this guard uncommitted, which rolls the database
    // back to where it stood before the first member.
    Transaction run(*conn);
    for (const frmImEx::MemberTable &m : members) {
        // The question appears when the loop reaches the audit member, and any answer but Yes
        // skips that member alone. A run that does not ask imports the member if its list holds
        // it.
        if (askForProtokoll && m.member == QLatin1String("Protokoll.xml") &&
            DialogService::msgBox(QStringLiteral("M\u00f6chten Sie das Protokoll importieren?"),
                                  MsgStyle::YesNo | MsgStyle::Question,
                                  QStringLiteral("Protokoll importieren"),
                                  &window) != MsgResult::Yes)
            continue;
        scope.param(QStringLiteral("member"), FieldValue(m.member));
        // Created anew for each member and before its step, so that it covers the whole import of
        // that member.
        const MemberLeaveWatch watch;
        scope.step([&] {
            // The savepoint is committed only after importXmlTable returns; an exception passes
            // over the commit and undoes the member's rows.
            Transaction member(*conn);
            window.importXmlTable(folder, m.member, m.table, false);
            member.commit();
        });
        if (scope.left() || watch.left())
            return false; // the run's guard rolls everything back
    }
    // The imported finds that came without their archive rows get them now,
    // not as a repair at the next start.
    if (Module1::hasArchiv())
        Module1::addMissingArchivRows();
    // The archive rows added just before belong to the same transaction, so they are kept or lost
    // together with the finds.
    run.commit();
    // The statistics are taken after the commit, when the new rows are final. The list names the
    // tables of all members of the run, also that of an audit member the user declined.
    QStringList filled;
    for (const frmImEx::MemberTable &m : members)
        filled << m.table;
    conn->takeStatistics(filled);
    return true;
}

// Shared by the message box and the backup step of importData, so both tell the user the same
// thing.
QString frmImEx::importAbortedText()
{
    return QStringLiteral("Der Import wurde abgebrochen. Es wurden keine Daten \u00fcbernommen.");
}

void frmImEx::sayImportAborted()
{
    DialogService::msgBox(importAbortedText(), MsgStyle::OKOnly | MsgStyle::Exclamation, QString(),
                          this);
}

// Brings window, folder and state to a known start. Files left from an earlier run must go first,
// or a member the new archive lacks would be read from the old one. The overwrite value is reset
// so that it does not carry over from the previous run.
void frmImEx::startRun()
{
    btnCancel->setEnabled(false);
    btnImport->setEnabled(false);
    chkBilder->setEnabled(false);
    Module1::KillInDirWExeption(importFolder(), QString());
    state().overwrite = 0;
}

// The staged ids are mapped before the first row is written, and an incomplete mapping keeps the
// import from starting. Either failure leads to the same message, so callers need not report it
// again. With mapIds false the staged ids are used as they are.
bool frmImEx::runMembers(const QList<MemberTable> &members, bool mapIds, bool askForProtokoll)
{
    const bool done = (!mapIds || mapStagedIds(importFolder(), members).complete) &&
                      importMembersInOneTransaction(*this, members, askForProtokoll);
    if (!done)
        sayImportAborted();
    return done;
}

// Callers come here after their BusyRun has ended, so the message shows without the hourglass and
// reject() no longer holds the window open.
void frmImEx::restartAfterImport()
{
    DialogService::msgBox(kRestart, MsgStyle::OKOnly, QString(), this);
    Module1::restartProgram();
}

// The order is unpacking, backup, import in one transaction, and then the steps that need the
// imported data. A failure in the first three leaves imported false, and neither the closing row
// nor the restart follows.
void frmImEx::importData()
{
    State &s = state();
    bool imported = false;
    {
        // The block bounds the busy state: it ends before the closing row is written and the
        // program restarts.
        BusyRun busy(m_busy);
        startRun();
        if (!extractData()) {
            btnCancel->setEnabled(true);
        } else {
            lblVerarbeiteData->setText(QStringLiteral("Lege vor dem Import ein Backup an ..."));
            lblVerarbeiteData->repaint();
            // Without its way back the run imports nothing.
            const bool backedUp = backedUpBeforeWriting(1, importAbortedText(), this);
            if (backedUp)
                createImportDB();
            // Read before runMembers works on the staged files and before the import folder is
            // cleared; afterwards the member would no longer be there to ask.
            const QString excavation = firstImportedExcavationGuid();
            // Without a backup the condition is settled at once, and runMembers is not called.
            if (!backedUp || !runMembers(runningMembers(dataRunMembers()), true, true)) {
                btnCancel->setEnabled(true);
            } else {
                // Files are copied only once the rows are committed, because a rollback of the
                // database could not take copied files back.
                if (chkBilder->isChecked() && Module1::dbKind() != 1)
                    takeOverSources();
                if (Module1::isExtendedMode())
                    syncPDFQuellen();
                reportRefusedRows();
                makeImportedExcavationCurrent(excavation);
                imported = true;
            }
        }
        // Reached on every outcome above, so unpacked data does not stay behind after an aborted
        // run either.
        Module1::KillInDirWExeption(importFolder(), QString());
        chkBilder->setEnabled(true);
    }
    // Set on failure too, which clears a true left by an earlier run.
    s.restartNeeded = imported;
    if (!imported)
        return;
    writeRunRow("DatenImport", "beendet");
    restartAfterImport();
}

// The source files lie in a folder beside the archive, not inside it. An exchange without that
// folder is normal and ends here quietly.
void frmImEx::takeOverSources()
{
    const QString folder = memberPath(state().sQuellExportPath, QStringLiteral("Quellenexport"));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    const QStringList replaced = Module1::copyFromDirWExeption(
        folder + QLatin1Char('/'), Module1::quellenarchivPath, QStringLiteral("xml"), false);
    // The returned names are those of files that were already present; each gets a log line, so a
    // replaced file can be traced.
    for (const QString &name : replaced)
        Module1::writeLogLine(QStringLiteral("Import: Quelldatei ") + name +
                              QStringLiteral(" ersetzt, die bisherige Datei liegt im Papierkorb."));
}

void frmImEx::reportRefusedRows()
{
    const State &s = state();
    const QString tail = QStringLiteral("Diese wurden nicht importiert, bzw. aktualisiert.\n"
                                        "M\u00f6chten Sie die Eintr\u00e4ge sehen?");
    // The text depends on two flags: both set give the general wording, one gives its own reason,
    // and none returns without a message box.
    QString text;
    if (s.longTextsRejected && s.keyConflictsRejected)
        text = QStringLiteral("Es gab beim Import Eintr\u00e4ge, die Probleme verursacht haben.\n");
    else if (s.longTextsRejected)
        text = QStringLiteral("Es gab beim Import Eintr\u00e4ge, die das Maximum \n"
                              "von 4000 Zeichen f\u00fcr Oracle \u00fcberschritten haben.\n");
    else if (s.keyConflictsRejected)
        text = QStringLiteral("Es gab beim Import Eintr\u00e4ge, die eine Schl\u00fcsselverletzung "
                              "verursacht haben.\n");
    else
        return;
    // Opens the Tmp folder itself, not its Import subfolder, which importData clears right after
    // this report.
    if (DialogService::msgBox(text + tail, MsgStyle::YesNo | MsgStyle::Exclamation, QString(),
                              this) == MsgResult::Yes)
        Module1::openFolder(mHelper::dataFolder() + QStringLiteral("/Tmp/"));
}

// Runs a single member through the same transaction as the other runs, then starts the converter
// when it is installed. The converter does not depend on the result of the import, while the
// restart does.
void frmImEx::importBestattungen()
{
    bool imported = false;
    {
        BusyRun busy(m_busy);
        startRun();
        if (extractData()) {
            // The converter's file refers to this installation's features by
            // their own ids: no id map.
            createImportDB();
            imported = runMembers({MemberTable{QStringLiteral("Bestattungen.xml"),
                                               QStringLiteral("tbBestattungen")}},
                                  false, false);
        }
        const QString folder = converterFolder().isEmpty()
                                   ? QCoreApplication::applicationDirPath()
                                   : converterFolder();
        const QFileInfo converter(folder + QStringLiteral("/Skelvar.exe"));
        // Without an executable converter in the folder this part is skipped silently.
        if (converter.isFile() && converter.isExecutable()) {
            // The cast gives null when there is no main window or it is no widget, hence the
            // checks around the call. The window is minimised before the converter starts and
            // comes back after the call returns.
            auto *main = qobject_cast<QWidget *>(Module1::mainWindow());
            if (main)
                main->showMinimized();
            mHelper::shellAndWait(converter.absoluteFilePath(), {}, 1, true);
            if (main)
                main->showNormal();
        }
        btnCancel->setEnabled(true);
        // Cleared after the converter call, so the unpacked files are still in place when the
        // converter is started.
        Module1::KillInDirWExeption(importFolder(), QString());
    }
    if (imported)
        restartAfterImport();
}

// The same path as the data run for the find-spot members: unpack, map the ids, import in one
// transaction. The audit question is off because this list holds no Protokoll.xml.
void frmImEx::importFndSt()
{
    bool imported = false;
    {
        BusyRun busy(m_busy);
        startRun();
        if (extractData()) {
            createImportDB();
            imported = runMembers(runningMembers(findSpotRunMembers()), true, false);
        }
        btnCancel->setEnabled(true);
        Module1::KillInDirWExeption(importFolder(), QString());
    }
    // A cancelled or failed run leaves the program open, with the cancel button enabled again.
    if (imported)
        restartAfterImport();
}
