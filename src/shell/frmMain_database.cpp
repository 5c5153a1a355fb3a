#include "frmMain.h"

#include "core/BrowseFolderEX.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_folders.h"
#include "core/Module1_instance.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_opener.h"
#include "core/Navigation_values.h"
#include "core/SedimoError.h"
#include "core/TextLiterals.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"
#include "core/db/Module1_jetfiles.h"
#include "core/db/Navigation_console.h"
#include "core/db/Navigation_sql.h"
#include "core/db/Navigation_sqlfile.h"
#include "core_ui/frmColorPick.h"
#include "core/mHelper.h"
#include "core/mHelper_system.h"
#include "exchange/DbSnapshot.h"
#include "exchange/frmImEx_backup.h"
#include "reports/mExportDB_emptydb.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString withSlash(const QString &folder)
{
    QString f = folder;
    f.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

QString supportLine()
{
    return QStringLiteral("Bitte wenden Sie sich an den Support (") + frmMain::supportAddress() +
           QStringLiteral(").");
}

// The new pair is made in this folder of the chosen folder and moved to its
// own names only when it is complete (and, made from the open pair, empty):
// a crash meanwhile leaves no database, and no copy of the office's records,
// under the names a database is opened by.
const QString kUnfinishedPair = QStringLiteral(".Sedimo-neue-Datenbank");

QString unfinishedFolder(const QString &target)
{
    return target + kUnfinishedPair + QLatin1Char('/');
}

// Inside the chosen folder only: a folder that is not there is not made.
bool makeUnfinishedFolder(const QString &target)
{
    return QDir(target).mkdir(kUnfinishedPair);
}

// Removes what an attempt that did not end left of its pair: the two files
// and their journals, then the folder (when nothing else is in it).
void removeUnfinishedPair(const QString &target)
{
    const QString work = unfinishedFolder(target);
    for (const QString &name : {Module1::kMainFile, Module1::kStammFile}) {
        QFile::remove(work + name);
        QFile::remove(work + name + QStringLiteral("-journal"));
    }
    QDir().rmdir(work);
}

// Moves the finished pair to its names in the folder, the master data
// first: a main file there always has its master data beside it. Never
// over an existing file.
bool movePairIntoPlace(const QString &target)
{
    const QString work = unfinishedFolder(target);
    if (!QFile::rename(work + Module1::kStammFile, target + Module1::kStammFile))
        return false;
    if (!QFile::rename(work + Module1::kMainFile, target + Module1::kMainFile)) {
        QFile::remove(target + Module1::kStammFile);
        return false;
    }
    QDir().rmdir(work);
    return true;
}

// Copies the template pair into the folder. A new pair that cannot be made
// whole, or is no usable database, leaves nothing behind.
bool copyTemplatePair(const QString &templateFolder, const QString &target)
{
    const QString work = unfinishedFolder(target);
    bool ok = makeUnfinishedFolder(target);
    for (const QString &name : {Module1::kMainFile, Module1::kStammFile}) {
        const QString to = work + name;
        if (!ok || !QFile::copy(templateFolder + name, to)) {
            ok = false;
            break;
        }
        // The installed template may be read-only; the new database is not.
        mHelper::giveNewFilePermissions(to);
    }
    if (ok) {
        try {
            ConnectionParams p;
            p.kind = 0;
            p.mainFile = work + Module1::kMainFile;
            p.stammFile = work + Module1::kStammFile;
            Connection c(p);
            c.open();
            ok = c.tableExists(QStringLiteral("tbAusgrab")) &&
                 c.tableExists(QStringLiteral("tbUser"));
            c.close();
        } catch (const std::exception &) {
            ok = false;
        }
    }
    ok = ok && movePairIntoPlace(target);
    if (!ok)
        removeUnfinishedPair(target);
    return ok;
}

// The private folder in which the copy of the open pair is emptied: the
// office's records are never written into the chosen folder, which may be
// a stick or a share that others read.
QString emptyingFolder()
{
    return mHelper::dataFolder() + QStringLiteral("/Tmp/NeueDatenbank/");
}

// Copies the open pair of the database folder into the private folder,
// empties the main copy there and rebuilds both copies, so that no deleted
// record is left in their free pages, before the pair goes into the
// unfinished folder of the chosen one. The engine writes each copy from one
// read of the file, so the program's connection stays open and usable
// meanwhile. A copy that fails or cannot be emptied leaves nothing behind.
bool copyEmptiedPair(const QString &dbFolder, const QString &target)
{
    const QString emptying = emptyingFolder();
    QDir(emptying).removeRecursively();
    bool ok = QDir().mkpath(emptying);
    for (const QString &name : {Module1::kMainFile, Module1::kStammFile}) {
        if (!ok)
            break;
        try {
            DbSnapshot::write(dbFolder + name, emptying + name);
        } catch (const std::exception &) {
            ok = false;
        }
    }
    ok = ok && mExportDB::emptyNewDatabase(emptying);
    for (const QString &name : {Module1::kMainFile, Module1::kStammFile}) {
        if (!ok)
            break;
        try {
            DbSnapshot::compact(emptying + name);
        } catch (const std::exception &) {
            ok = false;
        }
    }
    const QString work = unfinishedFolder(target);
    ok = ok && makeUnfinishedFolder(target);
    for (const QString &name : {Module1::kMainFile, Module1::kStammFile}) {
        ok = ok && QFile::copy(emptying + name, work + name);
        if (ok)
            mHelper::giveNewFilePermissions(work + name);
    }
    QDir(emptying).removeRecursively();
    ok = ok && movePairIntoPlace(target);
    if (!ok)
        removeUnfinishedPair(target);
    return ok;
}

// Asks for the backup of the main database before SQL runs. False when
// nothing is to run: the backup failed and the user did not choose to go on.
bool offerBackupBeforeSql()
{
    const int answer = DialogService::msgBox(
        QStringLiteral("Möchten Sie ein Backup der Daten anlegen?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, QStringLiteral("Backup anlegen"));
    if (answer != MsgResult::Yes)
        return true;
    if (frmImEx::makeCopyOfDB(1, QStringLiteral("KelvasaBackupVorSkript")))
        return true;
    return DialogService::msgBox(QStringLiteral("Das Backup konnte nicht angelegt werden.") +
                                     kCrLf +
                                     QStringLiteral("Möchten Sie trotzdem ohne Backup fortfahren?"),
                                 MsgStyle::YesNo | MsgStyle::Exclamation | MsgStyle::DefaultButton2,
                                 QStringLiteral("Backup anlegen")) == MsgResult::Yes;
}

} // namespace

void frmMain::wireDatabaseCommands()
{
    wire("mnuFarben", [this] { mnuFarben_Click(); });
    wire("mnuDWGPfad", [this] { mnuDWGPfad_Click(); });
    wire("mnuMapPfadTK25", [this] { mnuMapPfad_Click(0); });
    wire("mnuMapPfadDGK5", [this] { mnuMapPfad_Click(1); });
    wire("mnuMapPfadLuBi", [this] { mnuMapPfad_Click(2); });
    wire("mnuDBPfadAendern", [this] { mnuDBPfadAendern_Click(); });
    wire("mnuCreateNewDB", [this] { createNewDatabase(); });
    wire("mnuChangeDBConnToOracle", [this] { mnuChangeDBConn_Click(true); });
    wire("mnuChangeDBConnToJet", [this] { mnuChangeDBConn_Click(false); });
    wire("mnuChkOracleBackup", [this] { mnuChkOracleBackup_Click(); });
    wire("mnuChangeOraProp", [this] { mnuChangeOraProp_Click(); });
    wire("mnuIcad", [this] { mnuCad_Click(true); });
    wire("mnuAcad", [this] { mnuCad_Click(false); });
    wire("mnuQPfadAendern", [this] { mnuQPfadAendern_Click(); });
    wire("mnuPDFPfadAendern", [this] { mnuPDFPfadAendern_Click(); });
    wire("mnuSchreibrechte", [this] { mnuSchreibrechte_Click(); });
    wire("mnuLeer2", [this] { mnuLeer2_Click(); });
    wire("mnuStammExport", [this] { mnuStammExport_Click(); });
    wire("mnuStammImport", [this] { mnuStammImport_Click(); });
    // The two kinds behave like option buttons.
    for (const char *name : {"mnuChangeDBConnToOracle", "mnuChangeDBConnToJet"})
        findChild<QAction *>(QString::fromLatin1(name))->setCheckable(true);
}

// ------------------------------------------------------------- folders

void frmMain::mnuFarben_Click()
{
    frmColorPick dialog(this);
    DialogService::instance().exec(&dialog);
}

void frmMain::mnuDWGPfad_Click()
{
    Module1::selectDWGFolder();
    Module1::dwgPath = Module1::getDWGPath();
}

void frmMain::mnuMapPfad_Click(int which)
{
    switch (which) {
    case 0:
        Module1::selectMapPathTK25();
        Module1::setMapPathTK25(Module1::readMapPathTK25());
        break;
    case 1:
        Module1::selectMapPathDGK5();
        Module1::setMapPathDGK5(Module1::readMapPathDGK5());
        break;
    case 2:
        Module1::selectMapPathLuBi();
        Module1::setMapPathLuBi(Module1::readMapPathLuBi());
        break;
    default:
        break;
    }
}

void frmMain::mnuQPfadAendern_Click()
{
    Module1::selectQuellenarchiv(false);
    Module1::quellenarchivPath = Module1::getQuellenarchivPath();
}

void frmMain::mnuPDFPfadAendern_Click()
{
    Module1::selectAsgPDFPath(Module1::getAsgPDFPath());
}

// ------------------------------------------------------ database folder

void frmMain::mnuDBPfadAendern_Click()
{
    if (!Module1::selectDBFolder(false))
        return;
    DialogService::msgBox(QStringLiteral("Sedimo wird neu gestartet!"));
    Module1::restartProgram();
}

// On the file database the new pair is the open pair without its records:
// the office keeps its lookup lists, users, rights and the lists of its main
// file. A server has no pair in the database folder; its new pair is the
// installed template (every table, no records but the rows every database
// starts with). The open database is not changed, so the connection stays
// open whatever happens here. The pair is made under a temporary name and
// takes its own names only when complete; what an attempt that did not end
// left under the temporary name goes at the next attempt.
void frmMain::createNewDatabase()
{
    const QString chosen = BrowseFolderEX::browseForFolder(
        QStringLiteral("Wählen Sie den Ordner, in dem die neue Datenbank erstellt werden soll"),
        mHelper::dataFolder() + QLatin1Char('/'), this);
    if (chosen.isEmpty())
        return;
    const QString target = withSlash(chosen);
    // Opening the new pair stores its folder in the settings; a folder whose
    // name they cannot hold is refused before anything is made there.
    if (!Module1::folderNameStorable(target.chopped(1)))
        return;
    removeUnfinishedPair(target);
    const bool fromOpenPair = Module1::dbKind() == 0;
    const QString templateFolder = fromOpenPair
                                       ? withSlash(Module1::dbFolder())
                                       : mHelper::installedDataFolder() + QLatin1Char('/');
    const bool haveTemplate = QFileInfo(templateFolder + Module1::kMainFile).isFile() &&
                              QFileInfo(templateFolder + Module1::kStammFile).isFile();
    // Neither file of an existing pair is ever overwritten.
    const bool targetFree = !QFileInfo::exists(target + Module1::kMainFile) &&
                            !QFileInfo::exists(target + Module1::kStammFile);
    if (!haveTemplate || !targetFree) {
        DialogService::msgBox(QStringLiteral("Die Datenbankvorlage kann nicht gefunden werden.") +
                              kCrLf + supportLine());
        return;
    }
    const bool made = fromOpenPair ? copyEmptiedPair(templateFolder, target)
                                   : copyTemplatePair(templateFolder, target);
    if (!made) {
        DialogService::msgBox(
            QStringLiteral("Bei der Erstellung der leeren Datenbank ist ein Fehler aufgetreten.") +
            kCrLf + supportLine());
        return;
    }
    const int answer = DialogService::msgBox(
        QStringLiteral("Die neue Datenbank wurde erstellt.") + kCrLf +
            QStringLiteral("Möchten Sie die Datenbank öffnen?"),
        MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("Neue Datenbank erstellt"), this);
    if (answer == MsgResult::Yes && Module1::addLastDBPath(target.chopped(1)))
        DialogService::msgBox(QStringLiteral("Sedimo wird neu gestartet!"));
    Module1::restartProgram();
}

// ------------------------------------------------------- database kind

// The server of this system is PostgreSQL; the Oracle client is not part of
// it, so switching to the server stores the kind that can open.
void frmMain::mnuChangeDBConn_Click(bool toServer)
{
    QAction *server = findChild<QAction *>(QStringLiteral("mnuChangeDBConnToOracle"));
    QAction *local = findChild<QAction *>(QStringLiteral("mnuChangeDBConnToJet"));
    const bool serverInForce = Module1::dbKind() != 0;
    if (toServer == serverInForce) {
        // The click changed the mark only; the kind in force stays.
        server->setChecked(serverInForce);
        local->setChecked(!serverInForce);
        return;
    }
    server->setChecked(toServer);
    local->setChecked(!toServer);
    Module1::saveDBConn(toServer ? QStringLiteral("Postgres") : QStringLiteral("Jet"));
    DialogService::msgBox(QStringLiteral("Sedimo wird neu gestartet."));
    Module1::restartProgram();
}

void frmMain::mnuChkOracleBackup_Click()
{
    QAction *a = findChild<QAction *>(QStringLiteral("mnuChkOracleBackup"));
    Module1::saveSaveBackup(a->isChecked() ? 1 : 0);
    // The mark shows what is stored, also when it could not be written.
    a->setChecked(Module1::getSaveBackup());
}

void frmMain::mnuChangeOraProp_Click()
{
    if (!unloadAllForms())
        return; // a record window stays open with its unsaved record
    Module1::getConnection(true);
    Navigation::LoadNewDoc(4);
}

// Either entry switches from the program in use to the other one.
void frmMain::mnuCad_Click(bool clickedNanoCad)
{
    QAction *nano = findChild<QAction *>(QStringLiteral("mnuIcad"));
    QAction *acad = findChild<QAction *>(QStringLiteral("mnuAcad"));
    // The click has toggled its own entry already; the other one still shows
    // the state before.
    const bool nanoNow = clickedNanoCad ? acad->isChecked() : !nano->isChecked();
    nano->setChecked(nanoNow);
    acad->setChecked(!nanoNow);
    Module1::saveCadProg(nanoNow ? QStringLiteral("NanoCAD") : QStringLiteral("AutoCAD"));
}

void frmMain::mnuSchreibrechte_Click()
{
    const QString asg = QString::number(Navigation::aktAsgID());
    const QString name = Navigation::getSQLResult(
        QStringLiteral("AsgTxt"), QStringLiteral("tbAusgrab"), QStringLiteral("AsgID = ") + asg);
    const QString user =
        Navigation::getSQLResult(QStringLiteral("UserName"), QStringLiteral("tbUser, tbAusgrab"),
                                 QStringLiteral("AsgAenID = UserID AND AsgID = ") + asg);
    DialogService::msgBox(QStringLiteral("Die ") + Module1::ncAusgrabungsbezeichnung() +
                          QLatin1Char(' ') + name +
                          QStringLiteral(" ist für Sie nicht freigegeben.") + kCrLf +
                          QStringLiteral("Der Benutzer '") + user +
                          QStringLiteral("' kann Ihnen eine Freigabe erstellen."));
}

// ------------------------------------------------------------ SQL runner

void frmMain::mnuLeer2_Click()
{
    ErrPtnr::Scope scope(QStringLiteral("frmMain"), QStringLiteral("Sub mnuLeer2_Click()"));
    scope.step([&] {
        // The console and the scripts are the administrator's tool only.
        if (Navigation::aktUserID() != 1)
            return;
        const int kind = DialogService::msgBox(
            QStringLiteral("Um eine SQL-Anweisung direkt einzugeben, drücken Sie auf JA") + kCrLf +
                QStringLiteral("Um ein SQL-Script zu laden und auszuführen drücken Sie NEIN"),
            MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("SQL ausführen"));
        if (kind == MsgResult::Yes) {
            if (offerBackupBeforeSql())
                Navigation::sqlConsole();
            return;
        }
        if (kind != MsgResult::No)
            return;
        FileRequest r;
        r.title = QStringLiteral("SQL-Script öffnen");
        r.filter =
            QStringLiteral("Alle SQL-Scriptdateien (*.txt *.sql);;Text (*.txt);;SQL (*.sql)");
        r.owner = this;
        const QString script = DialogService::instance().file(r);
        if (script.isEmpty() || !QFileInfo(script).isFile())
            return;
        if (offerBackupBeforeSql())
            Navigation::performSQLScript(script);
    });
}
