#include "frmMain.h"

#include "exchange/frmImEx.h"
#include "geodata/frmImportTxtFile.h"

#include "core/DialogService.h"
#include "core/FieldValue.h"
#include "core/Module1_cmdline.h"
#include "core/Module1_connection.h"
#include "core/Module1_files.h"
#include "core/Module1_log.h"
#include "core/Module1_schema_flags.h"
#include "core/Module1_settings.h"
#include "core/Module1_state.h"
#include "core_ui/Navigation_forms.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/RegistryPages.h"
#include "core/Navigation_values.h"
#include "core_ui/Twips.h"
#include "core_ui/cFileOpenSave.h"
#include "core/db/Module1_rights.h"
#include "core/mACAD_state.h"
#include "core/mHelper.h"
#include "core/modRegistry.h"
#include "exchange/CGZipFiles.h"
#include "map/Module1_shapes.h"
#include "map/frmWMS.h"
#include "masterdata/frmACADShow.h"
#include "reports/frmExDBToTxt.h"
#include "search/frmFindFeld.h"
#include "shell/Module1_menus.h"
#include "users/frmSplash.h"
#include "core/db/Connection.h"
#include "core/db/Module1_dbconnect.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

// The rights the load reads.
constexpr int RightImport = 17;
constexpr int RightExport = 18;
constexpr int RightLoans = 24;
constexpr int RightDeletionList = 27;
constexpr int RightMuseum = 28;

// The arrays of output forms whose geodata forms (2 GML, 3 DXF, 4 SHP) need
// the map.
const char *const kGeodataOutputs[] = {
    "mnuAsgToList",     "mnuBefundeauswerten", "mnuGesamtTo",       "mnuExportFlaeche",
    "mnuExportSchnitt", "mnuExportProfil",     "mnuFundeauswerten", "mnuEFundToList",
};

// The start switches in the order they are tested, with the document the
// first window opens (0: none) and the output that follows it.
struct StartSwitch
{
    const char *name;
    int document;
    const char *output; // the output entry run after the window opened
};
const StartSwitch kStartSwitches[] = {
    {"/bfn", 3, nullptr},
    {"/fnd", 1, nullptr},
    {"/fs", 0, nullptr},
    {"/bs", 0, nullptr},
    {"/qs", 0, nullptr},
    {"/ql", 11, nullptr},
    {"/baus", 3, "mnuBefundeauswerten_0"},
    {"/faus", 1, "mnuFundeauswerten_0"},
    {"/bild", 2, nullptr},
};

// The windows that do not live in the frame and would keep the program
// running, by their names.
const char *const kOutsideWindows[] = {
    "frmThumb",    "frmImEx",       "frmBeschreibung",   "frmSuchen", "ErrPtnr",      "frmACADShow",
    "frmFindFeld", "frmDWGbatcher", "frmNewEntryMuseum", "frmTags",   "frmTagFilter",
};

bool rightHeld(const frmMain::StartupFacts &facts, int right)
{
    return facts.rights.contains(right);
}

} // namespace

// ------------------------------------------------------------ rule table

frmMain::StartupFacts frmMain::readStartupFacts()
{
    StartupFacts facts;
    facts.administrator = Navigation::aktUserID() == Module1::AdministratorID;
    // Without a database (the frame on its own) no right is held and no
    // table is there.
    facts.haveDatabase = Module1::hasDbConnection();
    if (!facts.haveDatabase)
        return facts;
    // A database without the rights table grants nothing.
    if (Module1::existsUserRights()) {
        for (int right : {RightImport, RightExport, RightLoans, RightDeletionList, RightMuseum})
            if (Module1::getUserRight(right))
                facts.rights.insert(right);
    }
    facts.musObj = Module1::existsMusObj();
    facts.shapes = Module1::existsShapes();
    facts.epsg = Module1::existsEPSG();
    facts.datierungen = Module1::tableExists(QStringLiteral("datierungen"));
    return facts;
}

QList<frmMain::StartupRule> frmMain::startupRules(const StartupFacts &f)
{
    QList<StartupRule> r;
    auto add = [&r](const char *name, StartupRule::Kind kind, bool on,
                    const QString &text = QString()) {
        r.append({QString::fromLatin1(name), kind, on, text});
    };
    const auto V = StartupRule::Visible;
    const auto E = StartupRule::Enabled;
    const auto C = StartupRule::Checked;
    const auto T = StartupRule::Caption;

    if (!Module1::mapAvailable()) {
        for (int item = 2; item <= 4; ++item)
            for (const char *array : kGeodataOutputs)
                r.append({QString::fromLatin1(array) + QLatin1Char('_') + QString::number(item), E,
                          false, QString()});
    }
    const QString asg = Module1::ncAusgrabungsbezeichnung();
    add("mnuAddNewASG", T, true, QStringLiteral("Neue ") + asg);

    const bool museum = rightHeld(f, RightMuseum) && f.musObj;
    add("myToolBar_17", E, museum);
    // A frame built without a database (only the frame's own tests do so)
    // keeps the entries that depend on the database's tables where the
    // design puts them, disabled.
    if (f.haveDatabase)
        add("mnuObjektFinden", V, museum);
    else
        add("mnuObjektFinden", E, false);
    add("mnuExportDatei", E, rightHeld(f, RightExport));
    add("mnuExportData", E, rightHeld(f, RightExport));
    add("mnuImport", E, rightHeld(f, RightImport));
    for (const char *name : {"mnuImportFndKoordList", "mnuImportEFndKoordList", "mnuImportXYZ"})
        add(name, E, rightHeld(f, RightImport));
    add("mnuStammImport", E, rightHeld(f, RightImport));
    add("mnuServSync", V, false);
    add("mnuShowLeihverkehr", V, rightHeld(f, RightLoans) && Module1::isLVX());
    add("mnuPDFPfadAendern", V, Module1::isExtendedMode() && f.administrator);
    // The SQL console and script runner: the administrator's tool.
    add("mnuLeer2", E, f.administrator);
    // Search and replace over the whole database: the administrator's tool.
    add("mnuSearchReplace", V, f.administrator);
    add("mnuCreateShapesActAsg", V, mHelper::modKartierung() && f.administrator);
    add("mnuChkDateAutoInsert", C, Module1::getDateAutoInsert());
    add("mnuUpdate", V, true);
    add("mnuGesamtTo_5", E, f.datierungen);
    if (Module1::isZr())
        add("mnuFndStellen", T, true, QStringLiteral("Fundstellenverwaltung"));
    if (Module1::useFuPu())
        add("mnuFndStellen", T, true, QStringLiteral("zu Pundara"));
    add("mnuRestStamm", V, Module1::hasRest() && mHelper::modRestaurierung());
    add("mnuArchivStandStamm", V, Module1::hasRest() && mHelper::modArchiv());

    if (f.shapes && f.epsg && mHelper::modKartierung()) {
        add("myToolBar_16", E, true);
        add("mnuImportKoordList", V, true);
        add("mnuWMS", V, true);
    } else {
        add("myToolBar_16", E, false);
        add("mnuImportKoordList", V, false);
    }
    if (Module1::isZr())
        add("mnuWMS", V, true);

    if (Module1::hasCAD()) {
        for (const char *name : {"mnuDWGProg", "mnuAcad", "mnuIcad", "mnuDWGPfad"})
            add(name, V, true);
        const bool autocad = Module1::getCadProgName() == QLatin1String("AutoCAD");
        add("mnuAcad", C, autocad);
        add("mnuIcad", C, !autocad);
    } else {
        add("mnuDWGProg", V, false);
        add("mnuDWGPfad", V, false);
    }
    add("mnuStammUFG", C, Module1::getStammZeit(QStringLiteral("UFG")) == 1);
    add("mnuStammMA", C, Module1::getStammZeit(QStringLiteral("MA")) == 1);
    add("mnuStammNZ", C, Module1::getStammZeit(QStringLiteral("NZ")) == 1);

    if (mHelper::modOracle()) {
        add("mnuServSync", V, true);
        add("mnuChangeDBConn", V, true);
        add("mnuChkOracleBackup", V, true);
        add("mnuChkOracleBackup", C, Module1::getSaveBackup());
    } else {
        add("mnuChangeDBConn", V, false);
        add("mnuChkOracleBackup", V, false);
    }
    if (Module1::dbKind() == 0) {
        add("mnuChangeDBConnToJet", C, true);
        add("mnuChangeDBConnToOracle", C, false);
        add("mnuChangeOraProp", V, false);
        add("mnuChkOracleBackup", V, false);
        add("mnuServSync", T, true, QString::fromUtf8("Lokale Daten auf Oracle-Server übertragen"));
        add("mnuCreateNewDB", V, true);
    } else {
        add("mnuChangeDBConnToOracle", C, true);
        add("mnuChangeDBConnToJet", C, false);
        add("mnuChangeOraProp", V, true);
        add("mnuServSync", T, true, QStringLiteral("Daten vom Oracle-Server lokal speichern"));
        add("mnuStammImport", T, true,
            QStringLiteral("Stammdaten vom Oracle-Server lokal speichern"));
        add("mnuStammExport", V, false);
        add("mnuCreateNewDB", V, false);
        if (Module1::isExtendedMode() && (f.administrator || rightHeld(f, RightDeletionList)))
            add("mnuProtDelStrat", V, true);
    }

    add("mnuStammdaten", V, true);
    add("mnuWerteuebernehmen", E, false);
    add("mnuDWGPfad", V, Module1::hasCAD());
    add("mnuMapPfad", V, Module1::isFndStMode());
    if (f.haveDatabase)
        add("mnuFndStellen", V, Module1::hasGemarkung() || Module1::useFuPu());
    else
        add("mnuFndStellen", E, false);
    add("mnuFndLage", T, true, Module1::captionLiteratur());
    add("mnuFndVerbleib", T, true, Module1::captionVerbleib());
    add("mnuObjTo_9", T, true, Module1::ncNamePhase() + QStringLiteral(" ausgeben"));
    add("mnuObjTo_8", T, true, Module1::ncNameKomplex() + QStringLiteral(" ausgeben"));
    return r;
}

// A rule enables only what has a command: an entry whose command is not part
// of this build stays disabled with its reason.
void frmMain::applyStartupRules()
{
    const StartupFacts facts = readStartupFacts();
    for (const StartupRule &rule : startupRules(facts)) {
        QAction *a = nullptr;
        if (rule.name.startsWith(QLatin1String("myToolBar_")))
            a = toolbarButton(rule.name.mid(10).toInt());
        else
            a = findChild<QAction *>(rule.name);
        if (!a)
            continue;
        switch (rule.kind) {
        case StartupRule::Visible:
            a->setVisible(rule.on);
            break;
        case StartupRule::Enabled:
            a->setEnabled(rule.on);
            break;
        case StartupRule::Checked:
            a->setCheckable(true);
            a->setChecked(rule.on);
            break;
        case StartupRule::Caption:
            // A caption the run does not know keeps the design text.
            if (!rule.text.trimmed().isEmpty())
                a->setText(rule.text);
            break;
        }
    }

    // Tool-bar texts from the terms; a button's reason stays its tooltip.
    const QString asg = Module1::ncAusgrabungsbezeichnung();
    const struct
    {
        int number;
        QString caption;
        QString tooltip;
    } buttons[] = {
        {6, QStringLiteral("Lage "), QStringLiteral("Hier geht es zur Lageverwaltung")},
        {1, asg + QLatin1Char(' '),
         QStringLiteral("Hier geht es zur ") + asg + QStringLiteral("-Verwaltung")},
        {9, Module1::ncNamePhase() + QLatin1Char(' '), QString()},
        {10, Module1::ncNameKomplex() + QLatin1Char(' '), QString()},
    };
    for (const auto &b : buttons) {
        QAction *a = toolbarButton(b.number);
        if (!a || b.caption.trimmed().isEmpty())
            continue;
        a->setText(b.caption);
        if (!b.tooltip.isEmpty())
            a->setToolTip(b.tooltip);
    }

    // The register export needs the records system's thesaurus in the database; without it
    // the disabled entry says what is missing.
    if (QAction *a = findChild<QAction *>(QStringLiteral("mnuGesamtTo_5")))
        a->setToolTip(facts.datierungen
                          ? QString()
                          : QStringLiteral("Die Thesaurustabelle „datierungen“ des "
                                           "Veldamar-Registers fehlt in der Datenbank."));

    if (Module1::hasCAD())
        mACAD::setCadProgID(Module1::getCadProgName() == QLatin1String("AutoCAD")
                                ? QStringLiteral("AutoCAD.Application")
                                : QStringLiteral("NanoCAD.Application"));
    if ((facts.shapes && facts.epsg && mHelper::modKartierung()) || Module1::isZr())
        Module1::setDefaultColors();
    setWindowTitle(databaseCaption());
}

QString frmMain::databaseCaption()
{
    QString database;
    if (Module1::dbKind() == 0) {
        database = Module1::dbFolder() + QStringLiteral("Kelvasa.mdb");
    } else {
        const Module1::ConnectionHooks &hooks = Module1::connectionHooks();
        const QString dbms =
            Module1::hasDbConnection() && hooks.dbmsName ? hooks.dbmsName() : QString();
        database = dbms + QStringLiteral(" auf ") + Module1::serverHost();
    }
    return programTitle() + QStringLiteral("    Datenbank: ") + database;
}

// ------------------------------------------------------------ first window

QString frmMain::startSwitch(const QStringList &args)
{
    for (const StartSwitch &s : kStartSwitches) {
        const QString name = QString::fromLatin1(s.name);
        if (args.contains(name)) // whole arguments, letter case counting
            return name;
    }
    return QString();
}

void frmMain::openFirstWindow()
{
    const QString sw = startSwitch(Module1::commandLineArgs());
    if (!sw.isEmpty()) {
        for (const StartSwitch &s : kStartSwitches) {
            if (sw != QLatin1String(s.name))
                continue;
            if (s.document == 0)
                return; // these ask for documents that have no window
            if (!Navigation::LoadNewDoc(qint16(s.document)) || !s.output)
                return;
            QAction *output = findChild<QAction *>(QString::fromLatin1(s.output));
            if (output && output->isEnabled()) {
                output->trigger();
            } else {
                Module1::writeLogLine(QStringLiteral("Ausgabe für ") + sw +
                                      QStringLiteral(" ist in dieser Ausgabe nicht verfügbar"));
            }
            return;
        }
        return;
    }

    const QString asg = Module1::ncAusgrabungsbezeichnung();
    // The question says that no excavation has been entered: it is asked
    // exactly when the user sees none. Otherwise the last one used is
    // current, or, where [LastAsg] names none he sees (the restart after the
    // import into an empty database), the first one he sees.
    const qint32 current = Module1::visibleAsg(Navigation::aktAsgID());
    if (current != 0 && current != Navigation::aktAsgID()) {
        Navigation::setAktAsgID(current);
        Module1::saveLastAsg(current);
    }
    if (current != 0) {
        if (Module1::hasGemarkung()) {
            Navigation::LoadNewDoc(8);
        } else if (Module1::useFuPu() && Module1::getLastState() == QLatin1String("FuPu")) {
            // The registry window was in front at the last exit; where it
            // cannot open, the excavation window takes its place.
            if (!RegistryPages::show(QUrl()))
                Navigation::LoadNewDoc(4);
        } else {
            Navigation::LoadNewDoc(4);
        }
        return;
    }
    const int answer = DialogService::msgBox(
        QStringLiteral("Es ist noch keine ") + asg + QStringLiteral(" eingegeben worden.\n") +
            QStringLiteral("Möchten Sie eine ") + asg + QStringLiteral(" importieren?"),
        MsgStyle::YesNo | MsgStyle::Exclamation, programTitle(), this);
    if (answer == MsgResult::Yes) {
        // Whether the import finished does not matter here: a finished one
        // restarts the program.
        frmImEx::showImport();
        return;
    }
    Navigation::LoadNewDoc(4);
}

// ---------------------------------------------------------------- commands

void frmMain::wireStartupCommands()
{
    // Documents of the search menu; the search window then takes its kind
    // by member name.
    const struct
    {
        const char *name;
        int document;
        int kind;
    } searches[] = {
        {"mnuBefundsuchen", 39, 1},  {"mnuFundsuchen", 40, 2},   {"mnuEFundSuchen", 41, 3},
        {"mnuQuellenFinden", 42, 4}, {"mnuObjektFinden", 45, 5},
    };
    for (const auto &s : searches) {
        const int kind = s.kind;
        wireDocument(s.name, s.document, [kind](QWidget *window) {
            if (!QMetaObject::invokeMethod(window, "showSearch", Q_ARG(int, kind)))
                DialogService::msgBox(
                    QString::fromUtf8("Das Suchfenster kann diese Suche nicht einstellen."));
        });
    }
    // The find-spot register, or with the registry link "zu Pundara": the
    // find-point registry window.
    wire("mnuFndStellen", [this] {
        if (Module1::useFuPu()) {
            RegistryPages::show(QUrl());
            return;
        }
        Navigation::LoadNewDoc(8);
        Module1::closeOpenWindows(false);
    });
    // The master-data window is a window of its own, not one of the frame's.
    wire("mnuStammUebersicht", [] { frmACADShow::ShowAnsprachen(); });
    wire("mnuCAD", [] { frmACADShow::ShowAnsprachen(); });
    // The dialog itself refuses everybody but the administrator.
    wireDocument("mnuSearchReplace", 26);
    wireDocument("mnuUser", 9);
    wire("mnuCreateShapesActAsg", [this] { mnuCreateShapesActAsg_Click(); });
    wire("mnuWMS", [this] { frmWMS::showDialog(this); });
    wire("mnuEintragSuchen", [] { frmFindFeld::showFind(); });
    wire("mnuExportDatei", [this] { frmExDBToTxt::showDialog(this); });
    wire("mnuImportKoordList", [this] { frmImportTxtFile::showWindow(this); });
    // The desktop's character map, in a window of its own that takes the focus.
    wire("mnuZeichentabelle", [this] {
        if (!Module1::startDesktopProgram(QStringLiteral("gucharmap")))
            DialogService::msgBox(
                QStringLiteral("Die Zeichentabelle des Systems konnte nicht gestartet werden."),
                MsgStyle::OKOnly | MsgStyle::Exclamation, programTitle(), this);
    });
}

// The shapes of one excavation are built only for a current excavation
// (an id of 0 would rebuild those of all excavations) and only for a user
// who may change its features, find groups and single finds.
void frmMain::mnuCreateShapesActAsg_Click()
{
    const qint32 asgID = Navigation::aktAsgID();
    if (asgID == 0) {
        DialogService::msgBox(QStringLiteral("Es ist keine aktuelle ") +
                              Module1::ncAusgrabungsbezeichnung() + QStringLiteral(" gewählt."));
        return;
    }
    for (qint32 right : {1, 2, 11}) {
        if (!Module1::isUserAllowedToWrite(right, asgID)) {
            DialogService::msgBox(QStringLiteral(
                "Sie haben leider keine Berechtigung, um die Shapes dieser Maßnahme zu erzeugen."));
            return;
        }
    }
    for (qint32 kind : {8, 9, 10})
        Module1::fillShapes(kind, asgID);
}

// ---------------------------------------------------------------- shutdown

bool frmMain::closeRecordWindows()
{
    // The active window first, then the others; each is asked once, so a
    // window that keeps itself open ends the closing instead of being asked
    // again and again.
    const Navigation::ProgramCloses byProgram;
    QList<QPointer<QMdiSubWindow>> windows;
    QMdiSubWindow *active = mdiArea()->activeSubWindow();
    if (active)
        windows.append(active);
    for (QMdiSubWindow *sub : mdiArea()->subWindowList())
        if (sub != active)
            windows.append(sub);
    for (const QPointer<QMdiSubWindow> &sub : windows)
        if (sub && !sub->close())
            return false;
    return true;
}

bool frmMain::unloadAllForms()
{
    const Navigation::ProgramCloses byProgram;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible())
            continue;
        for (const char *name : kOutsideWindows) {
            if (w->objectName() == QLatin1String(name) ||
                QLatin1String(w->metaObject()->className()) == QLatin1String(name)) {
                w->close();
                break;
            }
        }
    }
    return closeRecordWindows();
}

void frmMain::unloadMain()
{
    if (!isMinimized()) {
        const QRect g = geometry();
        const struct
        {
            const char *name;
            int pixels;
        } values[] = {{"MainLeft", g.x()},
                      {"MainTop", g.y()},
                      {"MainWidth", g.width()},
                      {"MainHeight", g.height()}};
        for (const auto &v : values)
            modRegistry::writeValue(QStringLiteral("HKCU"), settingsKeyPath(),
                                    QString::fromLatin1(v.name), QStringLiteral("S"),
                                    FieldValue(QString::number(Twips::fromPixels(v.pixels))));
        modRegistry::writeValue(
            QStringLiteral("HKCU"), settingsKeyPath(), QStringLiteral("Path"), QStringLiteral("S"),
            FieldValue(QCoreApplication::applicationDirPath() + QLatin1Char('/')));
        modRegistry::writeValue(
            QStringLiteral("HKCU"), settingsKeyPath(), QStringLiteral("Version"),
            QStringLiteral("S"),
            FieldValue(Module1::programVersionText().section(QLatin1Char('.'), 0, 0)));
    }
    unloadAllForms();
    Module1::writeLogLine(QStringLiteral("Programm beendet"));
    // The files must be free for the copy.
    if (Module1::hasDbConnection()) {
        const Module1::ConnectionHooks &hooks = Module1::connectionHooks();
        if (hooks.close)
            hooks.close();
        Module1::setDbConnection(nullptr);
    }
    backupReminder();
}

QString frmMain::backupFileName(const QString &day, const QString &extension)
{
    return QStringLiteral("SedimoBackup") + day + QLatin1Char('.') + extension;
}

namespace {

// The canonical form of a path whose file need not exist yet.
QString canonicalTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.exists())
        return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
}

} // namespace

// The file database is copied as its two files; a server (either kind) is
// saved as the server backup of all excavations.
void frmMain::backupReminder()
{
    const bool server = Module1::dbKind() != 0;
    const QString extension = server ? QStringLiteral("iep") : QStringLiteral("zip");
    if (DialogService::msgBox(
            QStringLiteral("Möchten Sie eine Sicherung der Datenbank an einem \n"
                           "anderen Ort (z.B. USB-Wechseldatenträger, externe Festplatte) "
                           "vornehmen?"),
            MsgStyle::YesNo | MsgStyle::Exclamation,
            QStringLiteral("Backup-Erinnerung")) != MsgResult::Yes)
        return;
    cFileOpenSave dialog;
    dialog.setDialogTitle(QStringLiteral("Sicherung speichern"));
    dialog.setInitialDir(QDir::homePath());
    dialog.setFilename(
        backupFileName(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), extension));
    dialog.setFilter(QStringLiteral("Datenbankbackup|*.") + extension);
    dialog.setFilterIndex(1);
    dialog.setDefaultExt(extension);
    if (!dialog.FileShowSave(false))
        return;
    QString target = dialog.Filename();
    if (QFileInfo(target).suffix().isEmpty())
        target += QLatin1Char('.') + extension;

    if (server) {
        serverBackupAtExit(target);
        return;
    }
    const QString folder = Module1::dbFolder();
    const QStringList sources{folder + QStringLiteral("Kelvasa.mdb"),
                              folder + QStringLiteral("KelvasaStamm.mdb")};
    const QString canonical = canonicalTarget(target);
    for (const QString &source : sources) {
        if (canonicalTarget(source) == canonical) {
            DialogService::msgBox(QString::fromUtf8(
                "Die Sicherung kann nicht in eine Datei der Datenbank geschrieben werden."));
            return;
        }
    }
    CGZipFiles zip;
    zip.ZipFileName = target;
    zip.UpdatingZip = false;
    for (const QString &source : sources)
        zip.AddFile(source);
    if (zip.MakeZipFile() != 0)
        DialogService::msgBox(zip.GetLastMessage());
    else
        DialogService::msgBox(QStringLiteral("Datei gesichert!"));
}

void frmMain::serverBackupAtExit(const QString &target)
{
    // The connection was closed for the exit; the export needs it once more.
    if (Module1::getConnection(false, false)) {
        bool saved = false;
        {
            // A file already at the chosen path is replaced only by a
            // complete archive: a failed export leaves it as it was.
            frmSplash splash;
            splash.setCursor(Qt::WaitCursor);
            splash.showRepair();
            saved = frmImEx::ExportOraServer(target);
            splash.unsetCursor();
            if (frmImEx *w = frmImEx::openWindow())
                w->close();
        }
        if (saved)
            DialogService::msgBox(QStringLiteral("Datei gesichert!"));
    }
    if (const std::shared_ptr<Connection> c = Module1::dbConnection()) {
        if (c->isOpen())
            c->close();
    }
    Module1::setDbConnection(nullptr);
}
