// The server synchronisation: the chosen excavations exported from the
// database in use and imported into the other one, member by member in
// their order, with the number-map phase and the summary of refused rows.
#include "frmImEx_sync.h"

#include "frmImEx.h"
#include "frmImEx_idmap.h"
#include "frmImEx_state.h"
#include "mDBHelper_delstrat.h"

#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_instance.h"
#include "core/Module1_log.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_state.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/mDBHelper_binary.h"
#include "core/db/mHelper_protokoll.h"
#include "core/mHelper.h"
#include "core_ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace ImExSync {

namespace {

using W = When;

// Empty until setImportCore() fills it. A function-local static, so it is built at first use and
// there is one value for the whole program; while it is empty, importMember() uses the window's
// own importXmlTable().
ImportCore &coreValue()
{
    static ImportCore f;
    return f;
}

// The same arrangement for the number-map phase: empty means that runIdMapPhase() calls
// frmImEx::mapStagedIds().
IdMapPhase &idMapValue()
{
    static IdMapPhase f;
    return f;
}

} // namespace

// The run walks this table from top to bottom, so the order of the rows is the order of the
// import. Each row gives the number, the exchange file, its table, the condition runs() tests, and
// the flag handed to the import as syncMode, which only tbQuelle sets. The array size must follow
// the number of rows: with a size too large the tail would be filled with entries without file or
// table names.
const std::array<Member, 44> &members()
{
    static const std::array<Member, 44> table{{
        {1, "Fundstellen.xml", "tbFundstellen", W::Gemarkung, false},
        {2, "FundstellenKoord.xml", "tbFndstKoord", W::Gemarkung, false},
        {3, "FndStObj.xml", "tbFndStObj", W::GemarkungAndFndStObj, false},
        {4, "Shapes.xml", "tbShapes", W::Shapes, false},
        {5, "ShapeKoordinaten.xml", "tbShapeKoordinaten", W::Shapes, false},
        {6, "ShapeGroups.xml", "tbShapeTags", W::Shapes, false},
        {7, "GeoPics.xml", "tbGeoPic", W::Shapes, false},
        {8, "Ausgrabung.xml", "tbAusgrab", W::Always, false},
        {9, "AusgrabZusatz.xml", "tbAusgrabZusatz", W::AusgrabZusatz, false},
        {10, "Schnitte.xml", "tbSchnitt", W::Always, false},
        {11, "Flaeche.xml", "tbFlaeche", W::Always, false},
        {12, "Befundkomplex.xml", "tbBfnKomplex", W::Always, false},
        {13, "Bauphase.xml", "tbBauphase", W::Always, false},
        {14, "Befund.xml", "tbBefund", W::Always, false},
        {15, "Bestattungen.xml", "tbBestattungen", W::Bestattungen, false},
        {16, "Strat.xml", "tbStrat", W::Always, false},
        {17, "Befundangabe.xml", "tbBefAngabe", W::Always, false},
        {18, "Fund.xml", "tbFundGrp", W::Always, false},
        {19, "Einzelfunde.xml", "tbEFund", W::Always, false},
        {20, "Funddetails.xml", "tbFundDetails", W::Always, false},
        {21, "Quellen.xml", "tbQuelle", W::Always, true},
        {22, "Tagebuch.xml", "tbTagebuch", W::Always, false},
        {23, "Fotobuch.xml", "tbFotobuch", W::Always, false},
        {24, "Mitarbeiter.xml", "tbMitarbeiter", W::Always, false},
        {25, "Bauphasenzuordnung.xml", "tbBfnBauBezug", W::Always, false},
        {26, "Befundkomplexzuordnung.xml", "tbBfnKomplexZuordnung", W::Always, false},
        {27, "Schnittzuordnung.xml", "tbSchnittZuordnung", W::Always, false},
        {28, "SchnittKomplexzuordnung.xml", "tbSchnittKomplexZO", W::Extended, false},
        {29, "Quellenzuordnung.xml", "tbQuellenBezug", W::Always, false},
        {30, "Flaechenzuordnung.xml", "tbFlaechenZuordnung", W::Always, false},
        {31, "Quadrant.xml", "tbQuadrant", W::Always, false},
        {32, "BfnFlaeche.xml", "tbBfnFlaeche", W::Always, false},
        {33, "CAD.xml", "tbCad", W::CadWithoutExtended, false},
        {34, "Mitarbeiterzuordnung.xml", "tbMitarbeiterZuordnung", W::Always, false},
        {35, "MitarbeiterzuordnungN.xml", "tbMitarbeiterZuordnungN", W::MAZuordnungN, false},
        {36, "TagebuchMitarbeiter.xml", "tbTagebuchMAZuordnung", W::Always, false},
        {37, "Fundzuordnung.xml", "tbFndzuordnung", W::Always, false},
        {38, "FundMasse.xml", "tbFndMasse", W::Always, false},
        {39, "FundMengen.xml", "tbFndZettelMengen", W::Always, false},
        {40, "Archiv.xml", "tbArchiv", W::Archiv, false},
        {41, "FundRestdetails.xml", "tbFundRestDetails", W::Rest, false},
        {42, "Besprechung.xml", "tbBesprechung", W::Besprechung, false},
        {43, "FundEBilder.xml", "tbFndEigenschaftenBild", W::Always, false},
        {44, "Protokoll.xml", "tbProtokoll", W::ProtokollAnswer, false},
    }};
    return table;
}

// Reads the module switches once into a plain copy, so that the number-map phase and the import
// loop pick the same members. The answers have to describe the target, so it is called only after
// the connection was changed over.
Switches Switches::probe()
{
    Switches s;
    s.gemarkung = Module1::checkGemarkung();
    s.fndStObj = Module1::hasFndStObj();
    s.shapes = Module1::existsShapes();
    s.ausgrabZusatz = Module1::hasAusgrabZusatz();
    s.bestattungen = Module1::hasBestattungen();
    s.extended = Module1::isExtendedMode();
    s.cad = Module1::hasCAD();
    s.maZuordnungN = Module1::hasMAZuordnungN();
    s.archiv = Module1::hasArchiv();
    s.rest = Module1::hasRest();
    s.besprechung = Module1::existsBesprechung();
    return s;
}

// Tells from the probed switches alone whether a member takes part. The Protokoll member counts as
// running here because its question comes later, in the import loop; its file is therefore mapped
// even when the user then declines it.
bool runs(const Member &m, const Switches &s)
{
    switch (m.when) {
    case W::Always:
    case W::ProtokollAnswer:
        return true;
    case W::Gemarkung:
        return s.gemarkung;
    case W::GemarkungAndFndStObj:
        return s.gemarkung && s.fndStObj;
    case W::Shapes:
        return s.shapes;
    case W::AusgrabZusatz:
        return s.ausgrabZusatz;
    case W::Bestattungen:
        return s.bestattungen;
    case W::Extended:
        return s.extended;
    // tbCad and tbSchnittKomplexZO never run together: with cad and extended both set, member 28
    // runs and member 33 is passed over.
    case W::CadWithoutExtended:
        return s.cad && !s.extended;
    case W::MAZuordnungN:
        return s.maZuordnungN;
    case W::Archiv:
        return s.archiv;
    case W::Rest:
        return s.rest;
    case W::Besprechung:
        return s.besprechung;
    }
    // Reached only by a value outside the cases above; such a member is skipped.
    return false;
}

// Hands back the previous function so that the caller can put it back later. Setting an empty one
// returns to importXmlTable().
ImportCore setImportCore(ImportCore core)
{
    ImportCore old = std::move(coreValue());
    coreValue() = std::move(core);
    return old;
}

IdMapPhase setIdMapPhase(IdMapPhase phase)
{
    IdMapPhase old = std::move(idMapValue());
    idMapValue() = std::move(phase);
    return old;
}

namespace {

// Both ways get the same folder, file, table and mode. Errors are left to the caller, whose step
// and savepoint surround this call.
void importMember(frmImEx &window, const QString &folder, const Member &m)
{
    const QString file = QString::fromLatin1(m.file);
    const QString table = QString::fromLatin1(m.table);
    if (coreValue())
        coreValue()(window, folder, file, table, m.syncMode);
    else
        window.importXmlTable(folder, file, table, m.syncMode);
}

// False when a member could not be read or saved (already reported): then
// nothing may be written.
bool runIdMapPhase(const QString &folder, const MemberTables &tables)
{
    // A phase that was set from outside has no result to ask for: if it returns without an
    // exception, the mapping counts as complete.
    if (idMapValue()) {
        idMapValue()(folder, tables);
        return true;
    }
    QList<frmImEx::MemberTable> members;
    for (const auto &t : tables)
        members.append({t.first, t.second});
    return frmImEx::mapStagedIds(folder, members).complete;
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The message about refused rows, "" when no row was refused.
QString refusedRowsText(bool longTexts, bool keyConflicts)
{
    QString head;
    if (longTexts && keyConflicts)
        head = QStringLiteral("Es gab beim Import Einträge, die ein Problem verursacht haben.");
    else if (longTexts)
        head = QStringLiteral("Es gab beim Import Einträge, die das Maximum \r\n"
                              "von 4000 Zeichen für Oracle überschritten haben.");
    else if (keyConflicts)
        head = QStringLiteral(
            "Es gab beim Import Einträge, die eine Schlüsselverletzung verursacht haben.");
    else
        return QString();
    // At least one of the two flags is set here. The caller takes an empty text as "nothing
    // refused" and leaves the question out.
    return head + QStringLiteral("\r\nDiese wurden nicht importiert, bzw. aktualisiert.\r\n"
                                 "Möchten Sie die Einträge sehen?");
}

// The exchanged files' folder of the import folder, in whatever letter case
// it was made; "" when there is none.
QString exchangedFilesFolder(const QString &importFolder)
{
    // The closing "/" is added only to a folder that was found; a bare "/" would send the callers'
    // deletions to the root directory.
    const QString path = frmImEx::memberPath(importFolder, QStringLiteral("QuellenExport"));
    return path.isEmpty() ? QString() : path + QLatin1Char('/');
}

} // namespace

} // namespace ImExSync

// Runs in five phases on one folder: export there from the database in use, change the program's
// connection to the other database, import from the folder, report refused rows, restart. Each
// piece of work is a scope step, so an error is reported and the run may go on with the next step;
// scope.left() is asked in between because leaving a dialog must end the run. Results that steps
// hand out start at the cautious value (false, No), which then holds when a step fails.
void frmImEx::ExportAllDataServer()
{
    using namespace ImExSync;
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub ExportAllDataServer()"));
    State &s = state();

    // 1: start
    QString filter;
    bool chosen = false;
    scope.step([&] { chosen = getAusgrabungen(filter); });
    if (scope.left() || !chosen)
        return;
    scope.step([] { Module1::writeLogLine(QStringLiteral("Starte Import: ") + now(), 1); });
    // Comes before the connection is changed, so it still works with the database the export is
    // about to read.
    if (Module1::isExtendedMode())
        scope.step([] { mDBHelper::DelStratFromServer(); });
    if (scope.left())
        return;
    // Put back on every way out of the run.
    WaitCursor wait(WaitCursor::Later);
    scope.step([&] {
        cmdExport->setEnabled(false);
        btnCancel->setEnabled(false);
        chkBilder->setEnabled(false);
        wait.show();
    });
    // Serves as export target and import source alike, which is why it has to be emptied before
    // the export starts.
    const QString folder = mHelper::dataFolderBs() + QStringLiteral("Tmp/Import/");
    s.sQuellExportPath = folder;
    scope.step([&] {
        s.exportedCount = 0;
        const QString exchanged = exchangedFilesFolder(folder);
        if (!exchanged.isEmpty())
            Module1::KillInDirWExeption(exchanged, QString());
        // Members an interrupted run left here would be merged with this
        // run's, rows of other excavations included.
        Module1::KillInDirExtension(folder, QStringLiteral("xml"));
    });
    if (scope.left())
        return;

    // 2: export from the database in use
    scope.step([&] {
        progressData->setVisible(true);
        progressData->setMinimum(1);
        // The range is 1 to 11 (14 - 3): the first export pass sets 1, and the ten category passes
        // below add one each.
        progressData->setMaximum(State::kCategories - 3);
    });
    // This pass with -1 runs whatever boxes are ticked; only the category passes below depend on
    // them.
    scope.step([&] { ExportData(-1, folder, folder, filter, false, false); });
    if (scope.left())
        return;
    progressData->setValue(1);
    progressData->repaint();
    // The last index is 14 - 5 = 9, so categories 10 to 13 are not exported here. The bar also
    // moves for an unticked category, otherwise it would stop short of 11.
    for (int kat = 0; kat <= State::kCategories - 5; ++kat) {
        progressData->setValue(progressData->value() + 1);
        progressData->repaint();
        if (chkExportKat[std::size_t(kat)]->isChecked())
            scope.step([&] { ExportData(qint16(kat), folder, folder, filter, true, false); });
        if (scope.left())
            return;
    }

    // 3: import into the other database
    const int target = Module1::dbKind() == 0 ? 2 : 0;
    bool reached = false;
    // The kind has to be set before the connection is opened for it. If opening fails, reached
    // stays false and the run goes straight to the closing phase. From here on Module1::dbKind()
    // names the target.
    scope.step([&] {
        Module1::setDbKind(target);
        reached = Module1::getConnection(false, false);
    });
    if (scope.left())
        return;
    if (reached) {
        // Without its way back the run writes nothing into the target.
        bool backedUp = false;
        scope.step([&] { backedUp = backedUpBeforeWriting(1, importAbortedText(), this); });
        if (scope.left() || !backedUp)
            return;
        // The work database is made anew for this run, which also forgets the refused-row lists of
        // the run before. The two checks stand ahead of the probe because it asks hasCAD() and
        // hasBestattungen().
        scope.step([] {
            createImportDB();
            Module1::checkCAD();
            Module1::checkBestattungen();
        });
        if (scope.left())
            return;
        Switches switches;
        scope.step([&] {
            progressData->setMinimum(0);
            switches = Switches::probe();
        });
        if (scope.left())
            return;
        // Chosen with the same switches as the import loop below, so no member is imported that
        // the number-map phase did not get to see.
        MemberTables running;
        for (const Member &m : members()) {
            if (runs(m, switches))
                running.append({QString::fromLatin1(m.file), QString::fromLatin1(m.table)});
        }
        bool mapped = false;
        scope.step([&] { mapped = runIdMapPhase(folder, running); });
        if (scope.left())
            return;
        // The transaction has not been opened yet, so an incomplete mapping ends the run before
        // any member is written.
        if (!mapped) {
            sayImportAborted();
            return;
        }

        // One transaction for all members, a savepoint for each: leaving an
        // error dialog takes the whole import back, the backup stays.
        {
            // Declared before the transaction and so destroyed after it: a rollback on an early
            // return still finds its connection alive.
            const std::shared_ptr<Connection> conn = Module1::dbConnection();
            // Held by pointer because it is opened inside a step but must outlive it. Each return
            // before the commit destroys it uncommitted.
            std::unique_ptr<Transaction> run;
            scope.step([&] { run = std::make_unique<Transaction>(*conn); });
            if (scope.left())
                return;
            for (const Member &m : members()) {
                if (!runs(m, switches))
                    continue;
                if (m.when == When::ProtokollAnswer) {
                    // No is the starting value, so a question that fails without being left skips
                    // the Protokoll member.
                    int answer = MsgResult::No;
                    scope.step([&] {
                        answer = DialogService::msgBox(
                            QStringLiteral("Möchten Sie das Protokoll importieren?"),
                            MsgStyle::YesNo | MsgStyle::Question,
                            QStringLiteral("Protokoll importieren"), this);
                    });
                    if (scope.left())
                        return;
                    if (answer != MsgResult::Yes)
                        continue;
                }
                // Lets the window repaint between members but holds back clicks and keys, so that
                // no user action starts in the middle of the open transaction.
                QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                // Made before the member's step, because its constructor clears the flag and notes
                // the count that left() compares with.
                const MemberLeaveWatch watch;
                scope.step([&] {
                    // When the import throws, this inner transaction goes out of scope uncommitted
                    // and only this member is undone. If member 21 fails and the user goes on,
                    // members 1 to 20 keep their rows and 22 is next.
                    Transaction member(*conn);
                    importMember(*this, folder, m);
                    member.commit();
                });
                // Leaving any step of a member leaves the run as well.
                if (scope.left() || watch.left())
                    return;
            }
            scope.step([&] {
                // Finds that came without their archive rows get them now,
                // not as a repair at the next start.
                if (Module1::hasArchiv())
                    Module1::addMissingArchivRows();
                // The added archive rows are part of the same transaction and become permanent
                // together with the finds they belong to.
                run->commit();
            });
            if (scope.left())
                return;
        }

        // A run left before this point keeps its XML files in the folder; the cleanup at the start
        // of the next run removes them.
        scope.step([&] { Module1::KillInDirExtension(folder, QStringLiteral("xml")); });
        scope.step([&] {
            const QString exchanged = exchangedFilesFolder(folder);
            if (exchanged.isEmpty())
                return;
            // There are three outcomes. Where server copies are kept, the exchanged files are just
            // removed; otherwise a ticked box copies them to the source archive first and then
            // removes them. With the box unticked they stay until the next run empties the folder.
            const bool keepsCopies = mDBHelper::keepsServerCopies();
            if (chkBilder->isChecked() && !keepsCopies) {
                Module1::copyFromDirWExeption(exchanged, Module1::quellenarchivPath,
                                              QStringLiteral("xml"), false);
                Module1::KillInDirWExeption(exchanged, QString());
            } else if (keepsCopies) {
                Module1::KillInDirWExeption(exchanged, QString());
            }
        });
        // Needs the rows and files to be in place: it reads tbQuelle from the target and compares
        // files in the source archive, which the step above may just have filled.
        if (Module1::isExtendedMode())
            scope.step([] { syncPDFQuellen(); });
        if (scope.left())
            return;

        // 4: refused rows
        scope.step([&] {
            const QString text = refusedRowsText(s.longTextsRejected, s.keyConflictsRejected);
            if (text.isEmpty())
                return;
            if (DialogService::msgBox(text, MsgStyle::YesNo | MsgStyle::Exclamation,
                                      programTitle(), this) == MsgResult::Yes)
                Module1::openFolder(mHelper::dataFolderBs() + QStringLiteral("Tmp/"));
        });
        if (scope.left())
            return;
    }

    // 5: end, also when the target was not reached
    scope.step([&] { wait.release(); });
    scope.step([&] {
        Module1::writeLogLine(QStringLiteral("Beende Import: ") + now()
                                  + (reached ? QString() : QStringLiteral(" (Ziel nicht erreicht)")),
                              1);
    });
    scope.step([&] {
        DialogService::msgBox(QStringLiteral("Sedimo muss einmal neu gestartet werden."),
                              MsgStyle::OKOnly, programTitle(), this);
    });
    // Set before the remaining steps, so the flag stands even when the user leaves one of them and
    // the restart below is not reached.
    s.restartNeeded = true;
    // The closing row belongs to the target; a target that never opened
    // must not read as reached.
    if (reached) {
        scope.step([] {
            // The kind is the target's by now, so the direction reads backwards from it: a run
            // started on kind 0 has target 2 and is recorded as local to server.
            mHelper::writeProtokoll(Module1::dbKind() != 0
                                        ? QStringLiteral("DatenExport von lokal auf Server")
                                        : QStringLiteral("DatenExport von Server auf lokal"),
                                    1, QStringLiteral("-"), QStringLiteral("beendet"));
        });
    }
    if (scope.left())
        return;
    // Comes last, after the log line and the closing row have been written.
    scope.step([] { Module1::restartProgram(); });
}
