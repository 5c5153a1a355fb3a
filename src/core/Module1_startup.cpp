/*
 * Carries the program from its command line to the main window. Main works in a fixed order:
 * settings and database choice, single instance, login, folders, checks and upgrades of the
 * tables, then the window. Nearly every action is a reporter step of its own, so an error in one
 * need not stop those after it; EndRun is thrown where the start must end at once. Later steps
 * rely on what earlier ones set, such as the connection opened by the login, the archive path and
 * the schema flags. Windows and other outer parts are reached through the callbacks in
 * StartupServices, which must be filled before Main is called.
 */
#include "Module1_startup.h"

#include "DialogService.h"
#include "ErrPtnr.h"
#include "ModConsole.h"
#include "Module1_cmdline.h"
#include "Module1_connection.h"
#include "Module1_folders.h"
#include "Module1_instance.h"
#include "Module1_log.h"
#include "Module1_migrate.h"
#include "Module1_schema_flags.h"
#include "Module1_settings.h"
#include "Module1_state.h"
#include "Navigation_values.h"
#include "StartupServices.h"
#include "TextLiterals.h"
#include "mHelper.h"
#include "mHelper_system.h"
#include "modShellKill.h"
#include "db/Connection.h"
#include "db/Module1_dbconnect.h"
#include "db/Module1_materials.h"
#include "db/Module1_modules.h"
#include "db/Module1_repairs.h"
#include "db/Module1_schema_additions.h"
#include "db/Module1_schema_checks.h"
#include "db/mDBHelper_schema.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Module1 {

namespace {

// Thrown to end the start at once: the program ends without closing
// anything further (no window is open yet when it is thrown, or the main
// window has not been created).
struct EndRun
{
};

void askForDbFolder()
{
    // OK leads back to the test, so a choice that still yields no database brings the question up
    // again. Only a found folder or Cancel ends the loop.
    while (!readDBFolder()) {
        const int answer = DialogService::msgBox(
            QStringLiteral("Die lokale Datenbank konnte nicht gefunden werden. ") + kCrLf +
                QStringLiteral(
                    "Bitte wählen Sie den Ordner aus, in dem sich Kelvasa.mdb befindet."),
            MsgStyle::OKCancel | MsgStyle::Critical, QStringLiteral("Datenbank nicht gefunden!!"));
        if (answer == MsgResult::OK)
            selectDBFolder(true);
        else if (answer == MsgResult::Cancel)
            throw EndRun();
    }
}

void askForSourceArchive()
{
    for (;;) {
        // The shared path is set before it is tested. "False" is the text for "no folder", so the
        // loop returns only with another value in quellenarchivPath.
        quellenarchivPath = getQuellenarchivPath();
        if (quellenarchivPath != QLatin1String("False"))
            return;
        const int answer = DialogService::msgBox(
            QStringLiteral("Der Quellenarchivordner konnte nicht gefunden werden. ") + kCrLf +
                QStringLiteral("Bitte wählen Sie den Ordner aus."),
            MsgStyle::OKCancel | MsgStyle::Critical,
            QStringLiteral("Quellenarchivordner nicht gefunden!!"));
        if (answer == MsgResult::OK)
            selectQuellenarchiv(true);
        else if (answer == MsgResult::Cancel)
            throw EndRun();
    }
}

// The debug log carries the product name, as the log writer names it.
QString debugLogPath()
{
    return mHelper::dataFolderBs() + productName() + QStringLiteral("debug.log");
}

void removeOldDebugLog()
{
    const QFileInfo info(debugLogPath());
    if (!info.exists())
        return;
    // Some file systems keep no creation time; the last change then stands in for it.
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.lastModified();
    if (debugLogExpired(created.date(), QDate::currentDate()))
        modShellKill::shellDeleteFiles(info.absoluteFilePath());
}

// Creates the data folder's working folders; errors pass silently except a
// missing drive or parent folder, which the folder message names.
void createWorkingFolders()
{
    const QString data = mHelper::dataFolder();
    // The order matters: mkdir creates one level only, so Tmp must come before Tmp/Import and
    // Tmp/Export.
    const QStringList folders{data + QStringLiteral("/Quellen"), data + QStringLiteral("/Suchabfragen"),
                              quellenarchivPath, data + QStringLiteral("/Tmp"),
                              data + QStringLiteral("/Tmp/Import"), data + QStringLiteral("/Tmp/Export")};
    for (const QString &folder : folders) {
        if (folder.isEmpty() || QFileInfo(folder).isDir())
            continue;
        // Without a trailing slash the parent can be found below: for "D:/Archiv/" QFileInfo would
        // name "D:/Archiv" itself as the path, not "D:/".
        const QString clean = QDir::cleanPath(folder);
        if (QDir().mkdir(clean))
            continue;
        if (QFileInfo(QFileInfo(clean).absolutePath()).isDir())
            continue; // any other failure passes silently
        QString text = QStringLiteral("Fehler: Der Ordner ") + folder +
                       QStringLiteral(" konnte nicht angelegt werden.") + kCrLf +
                       QStringLiteral("Entweder existiert das Laufwerk nicht oder Sie haben keine "
                                      "Berechtigung, einen Ordner zu erstellen.");
        // Of these folders only the source archive is chosen by the user, so only it gets the hint
        // to choose another.
        if (folder == quellenarchivPath)
            text += kCrLf + QStringLiteral("Wählen Sie unter Optionen einen gültigen Ordner.");
        DialogService::msgBox(text, MsgStyle::OKOnly | MsgStyle::Critical, QStringLiteral("Sedimo"));
    }
}

// "Normal" attributes: readable and writable by the user.
void makeFolderNormal(const QString &folder)
{
    QFileInfo info(folder);
    if (!info.isDir())
        return;
    // The rights are added to those already there and none is taken away. On Unix-like systems a
    // folder needs the execute right to be entered.
    QFile::setPermissions(folder, info.permissions() | QFileDevice::ReadOwner
                                      | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

template <typename F>
void callService(const F &f, const char *name)
{
    // Only the presence of the callback is tested here. The caller invokes it afterwards, so this
    // must come first in the same step.
    Startup::requireService(static_cast<bool>(f), name);
}

bool mapDataPresent()
{
    // The cheap tests come first: without the mapping module nothing is looked up, and a MapLayer
    // file in the data folder saves the database query.
    if (!mHelper::modKartierung())
        return false;
    if (QFileInfo(mHelper::dataFolderBs() + QStringLiteral("MapLayer")).isFile() || existsShapes())
        return true;
    return QFileInfo(dbFolder() + QStringLiteral("MapLayer")).isFile();
}

int &exitCode()
{
    // Kept outside Main so that startExitCode can still give the code after Main has returned.
    static int code = 0;
    return code;
}

bool connectionOpen()
{
    // The local shared pointer keeps the connection alive for the test; without a connection the
    // answer is false.
    const std::shared_ptr<Connection> c = dbConnection();
    return c && c->isOpen();
}

} // namespace

int startExitCode()
{
    return exitCode();
}

bool debugLogExpired(const QDate &created, const QDate &today)
{
    // A log exactly DebugLogKeepDays old is kept, only an older one has expired. An invalid date
    // or one in the future never counts as expired.
    return created.isValid() && created.daysTo(today) > DebugLogKeepDays;
}

bool isFileOk(const QString &fileName)
{
    ErrPtnr::Scope scope(QStringLiteral("frmQuelle"),
                         QStringLiteral("Public Function isFileOk(fileName As String) As Boolean"));
    scope.param(QStringLiteral("fileName"), FieldValue(fileName));
    bool ok = false;
    // A folder of that name does not count as a file. If the step fails, the answer stays false.
    scope.step([&] { ok = !fileName.isEmpty() && QFileInfo(fileName).isFile(); });
    return ok;
}

bool Main(const QStringList &args)
{
    ErrPtnr::Scope scope(QStringLiteral("Module1"), QStringLiteral("Sub Main()  "));
    StartupServices &services = Startup::services();
    bool mainWindowShown = false;
    // The exit code and the restart mark outlive a call of Main, so both are cleared before
    // anything can set them.
    exitCode() = 0;
    forgetRestart();
    try {
        // Command line, data folder, mode and database.
        scope.step([&] { setCommandLine(args); });
        scope.step([&] { mHelper::initCommonControls(); });
        scope.step([&] { setAutoStelleNr(false); });
        scope.step([&] { migrateDataFolder(); });
        scope.step([&] { mHelper::initFrameMargin(); });
        // Two steps: going on past an unreadable mode switch applies mode 0
        // instead of leaving every mode flag off.
        qint32 uiMode = 0;
        scope.step([&] { uiMode = chooseUIMode(); });
        scope.step([&] { applyUIMode(uiMode); });
        // Asked only after applyUIMode, which sets the mode flags.
        scope.step([&] {
            if (isLVX())
                writeLvxNamesOnce();
        });
        scope.step([&] { chooseDbKind(); });
        scope.step([&] { newMADate = hasSwitch(QStringLiteral("/NEWMADATE")); });
        scope.step([&] {
            if (hasSwitch(QStringLiteral("/REST")))
                setCmdRest(true);
        });
        // Help ends the run before a folder is asked for, the single instance is claimed or the
        // database is opened. The exit code stays 0.
        if (hasWord(QStringLiteral("?"))) {
            scope.step([&] { ModConsole::showConsoleHelp(); });
            return false;
        }
        scope.step([&] {
            QString folder;
            // A folder from the command line skips the search and its question. Excavation 1 is
            // stored as the last one, and loadLastAsg makes it the current one further down.
            if (dbFolderFromCommandLine(&folder)) {
                setDbFolder(folder);
                saveLastAsg(1);
            } else {
                askForDbFolder();
            }
        });
        scope.step([&] { loadModus(); });
        scope.step([&] {
            callService(services.setWriteMetaDataToPic, "setWriteMetaDataToPic");
            services.setWriteMetaDataToPic(getWriteMetaDataToPic());
        });
        // Only the stored mode changes: loadModus has already run, so this start keeps its mode.
        // With both words given, "normal" is written last and wins.
        scope.step([&] {
            if (hasWord(QStringLiteral("glas")))
                saveModus(2);
            if (hasWord(QStringLiteral("normal")))
                saveModus(1);
        });
        bool mayRun = false;
        // mayRun stays false when the step fails, so an error here ends the start too. The message
        // about a second instance is left out once the user has chosen to leave.
        scope.step([&] { mayRun = acquireSingleInstance(); });
        if (!mayRun) {
            if (!scope.left())
                showSecondInstanceMessage();
            return false;
        }

        // A file database the program cannot use is refused before the
        // backup, the login or an upgrade writes into it or reports each
        // failed write on its own.
        scope.step([&] {
            if (dbKind() == 0 && !fileDatabaseUsable()) {
                // Exit code 1 tells this end apart from a Cancel in the folder questions, which
                // leaves 0.
                exitCode() = 1;
                throw EndRun();
            }
        });

        // Login (opens the connection) and the first upgrades.
        bool signedIn = false;
        scope.step([&] {
            callService(services.login, "login");
            signedIn = services.login();
        });
        // Code 1 only when no connection is open either. A login that ends without a user on an
        // open connection leaves 0.
        if (!signedIn && !connectionOpen())
            exitCode() = 1;
        if (!signedIn || scope.left())
            throw EndRun();
        scope.step([&] {
            // The connection is dereferenced below, so a missing one must end the step here. An
            // empty key name means that there is nothing to drop.
            if (dbKind() != 0 || !dbConnection())
                return;
            const QString key = mDBHelper::getForeignKeyName(*dbConnection(), QStringLiteral("tbBefund"));
            if (!key.isEmpty())
                mDBHelper::dropKey(*dbConnection(), key, QStringLiteral("tbBefund"));
        });
        scope.step([&] { checkStoredCollation(); });
        // Each word of the command line starts one conversion by its task number. The words are
        // independent: with "conv" and "Details" both given, tasks 1 and 5 run in this order.
        const struct
        {
            const char *word;
            int task;
        } conversions[] = {{"conv", 1}, {"TageMA", 4}, {"Details", 5}};
        for (const auto &c : conversions) {
            if (!hasWord(QString::fromLatin1(c.word)))
                continue;
            scope.step([&] {
                callService(services.convertSort, "convertSort");
                services.convertSort(c.task, QString());
            });
        }
        scope.step([&] { checkUserRightsColumn(); });
        scope.step([&] {
            if (dbKind() == 0)
                checkEFundMemo();
        });
        scope.step([&] {
            if (isZr())
                checkFndStKBeschreibung();
        });
        scope.step([&] {
            if (isExtendedMode() && dbKind() == 0)
                checkRestMemo();
        });

        // Folders and paths.
        scope.step([&] { quellenSubfolder = QStringLiteral("/Quellen/"); });
        // Must come before createWorkingFolders and makeFolderNormal, which both use the path
        // found here.
        scope.step([&] { askForSourceArchive(); });
        scope.step([&] {
            setMapPathDGK5(readMapPathDGK5());
            setMapPathTK25(readMapPathTK25());
            setMapPathLuBi(readMapPathLuBi());
            dwgPath = getDWGPath();
        });
        scope.step([&] {
            if (useFuPu())
                loadFupuPath();
        });
        scope.step([&] { removeOldDebugLog(); });
        // Deliberately no reporter step: an exception ends the creation of folders without a
        // report, and the start goes on.
        try {
            createWorkingFolders();
        } catch (const std::exception &) {
            // passed over silently: only a missing drive or parent is reported
        }
        scope.step([&] {
            callService(services.readK4KSetting, "readK4KSetting");
            services.readK4KSetting();
            // The folders have been created by now where that was possible; one that does not
            // exist is skipped.
            makeFolderNormal(quellenarchivPath);
            makeFolderNormal(mHelper::dataFolderBs() + QStringLiteral("BackUp"));
        });

        // Schema and application state.
        scope.step([&] {
            // The splash window is optional, so it is tested here and not demanded through
            // callService.
            if (services.showSplash)
                services.showSplash();
        });
        scope.step([&] {
            loadNameConvention();
            loadFieldColors();
        });
        // Must run before the steps that ask softVerKnown: widenYearColumns, insertMaterialClasses
        // and runVersionChangeStatements. They run in the first start of a version, when its row
        // has just been added. On a server database the answer is false each time, so there the
        // last two run at every start.
        scope.step([&] { setSoftVerKnown(checkSoftVer()); });
        scope.step([&] { MakeNewUserRight(); });
        scope.step([&] {
            loadLastAsg();
            loadLastFndSt();
        });
        scope.step([&] { checkCAD(); });
        scope.step([&] { setHasMAZuordnungN(checkMAZuordnungN()); });
        scope.step([&] { checkGemarkung(); });
        scope.step([&] { checkFndStObj(); });
        scope.step([&] { checkMassnahmeTyp(); });
        scope.step([&] {
            if (isExtendedMode())
                checkSchnittKomplexZO();
        });
        scope.step([&] { checkZuordnungKeys(); });
        scope.step([&] { checkProtokoll(); });
        // Sets the flag that the step with checkArchivKey reads through hasArchiv; moved below it,
        // the key check would be skipped.
        scope.step([&] { checkArchiv(); });
        scope.step([&] { initMaterialNames(); });
        scope.step([&] { runEveryStartRepairs(); });
        scope.step([&] { fixAsgAenIdRights(); });
        scope.step([&] { fillOracleSort2(); });
        scope.step([&] { checkQuelleOwner(); });
        scope.step([&] { checkGeoPic(); });
        // These changes to the tables are made in a file database only; a server database goes
        // straight on to the indexes.
        if (dbKind() == 0) {
            scope.step([&] {
                if (isExtendedMode())
                    checkQuelleFndSt();
            });
            scope.step([&] {
                if (!softVerKnown())
                    widenYearColumns();
            });
            scope.step([&] {
                if (hasArchiv())
                    checkArchivKey();
            });
            scope.step([&] { addFndEigenschaftenBild(); });
            scope.step([&] { addGeoPic(); });
            scope.step([&] {
                if (isLVX())
                    checkArchivColumns();
            });
            scope.step([&] {
                checkLokaleHoehe();
                checkEFundKoord();
            });
            scope.step([&] { addMappingTables(); });
            scope.step([&] { addMAZuordnungN(); });
            scope.step([&] { addMuseumTables(); });
        }
        // Comes after the additions above, so that tables and columns added in this start are
        // already there.
        scope.step([&] { addMissingIndexes(); });
        scope.step([&] {
            checkAuswahlZeit();
            checkAusgrabZusatz();
            checkRest();
        });
        scope.step([&] { addMissingSearchIndexes(); });
        scope.step([&] { makeModulesAvailable(); });
        scope.step([&] { loadBefundklammern(); });
        scope.step([&] {
            if (!softVerKnown())
                insertMaterialClasses();
        });
        // The four calls share one step: an exception that leaves one of them skips those after
        // it, while the next step still runs.
        scope.step([&] {
            checkBestattungen();
            checkQuellCalib();
            checkQuellCalibNew();
            checkAsgBemerkung();
        });
        scope.step([&] {
            // This may be the second call of checkQuelleFndSt in one start: the block for file
            // databases makes it in the extended mode, this one for any kind of database in these
            // two variants.
            if (isLVX() || useFuPu()) {
                checkQuelleFndSt();
                checkFupuID();
            }
        });
        scope.step([&] {
            checkPrintIt();
            checkFotobuchArt();
            checkFotobuchSort();
        });
        scope.step([&] { Navigation::setAskQuellPathFix(true); });
        scope.step([&] {
            if (hasSwitch(QStringLiteral("/FILLEPSG")))
                refillEPSG();
        });
        scope.step([&] {
            // The return leaves only this step; the start goes on with the next one.
            if (!hasSwitch(QStringLiteral("/FILLAREA")))
                return;
            callService(services.insertAllShpArea, "insertAllShpArea");
            services.insertAllShpArea();
        });
        scope.step([&] {
            if (!softVerKnown())
                runVersionChangeStatements();
        });
        // Comes after addMappingTables because mapDataPresent may query the database for the
        // shapes table.
        scope.step([&] { setMapAvailable(mapDataPresent()); });
        scope.step([&] { fixQuellPfad(); });
        // The last point at which a choice to leave after an error stops the start before the main
        // window is created.
        if (scope.left())
            throw EndRun();

        // Main window.
        scope.step([&] {
            callService(services.showMainWindow, "showMainWindow");
            services.showMainWindow();
            // Set as soon as the window call has returned, so an error while closing the splash
            // does not turn the result into false.
            mainWindowShown = true;
            if (services.closeSplash)
                services.closeSplash();
        });
        // An import from the first window's question restarted the program:
        // the new process runs, this start ends here.
        if (restartStarted())
            return false;
        scope.step([&] {
            if (!isExtendedMode())
                return;
            // The renaming asks first and runs once per database; where the
            // source windows are not part of the program yet it cannot run,
            // and the log says so rather than the start failing every time.
            if (!services.replaceFhQuellNames) {
                writeLogLine(QStringLiteral("Umbenennung der Formblatt-Quellen nicht verfügbar"));
                return;
            }
            services.replaceFhQuellNames();
        });
    } catch (const EndRun &) {
        // Reached from any stage, also before the splash was shown (Cancel in the folder question,
        // for example), so closeSplash must cope with having nothing to close.
        if (services.closeSplash)
            services.closeSplash();
        return false;
    }
    // Still false when all steps were passed but showMainWindow failed, so the caller does not go
    // on without a window.
    return mainWindowShown;
}

} // namespace Module1
