#include "frmMain.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

// The menu tree as designed. Every caption is the number of its text in the
// string table; Module1::loadMenuCaptions replaces it at load. Depth 0 is an
// entry of the menu bar; an entry followed by deeper ones is a submenu.
namespace {

enum Flag : unsigned {
    Plain = 0,
    Hidden = 1,    // hidden at design; shown later by the load or a window
    Disabled = 2,  // disabled at design; enabled later by the load or a window
    Checked = 4,   // carries a check mark, set at design
    Checkable = 8, // carries a check mark
    Never = 16,    // hidden at design and never shown by any code
    Separator = 32,
    BarAction = 64, // an entry of the menu bar that acts on click
    // Shown by no window: its pop-up menu is shown by none, or every window
    // that shows the menu hides the entry. It carries no command, so it is
    // disabled, and no reason: nothing is missing that a user could meet.
    Unused = 128,
};

// Subsystems whose commands are not part of this build yet.
enum Missing {
    Own = 0, // a command of the frame itself (or a submenu)
    Search,
    Cad,
    Exchange,
    MasterData,
    DbOptions,
    ValueTransfer,
    Output,
    About,
    Update,
    FindSpots,
    ScriptRunner,
    EditCommands,
    RecordPopups,
    MapPopups,
    CollectionPopups,
};

const char *const kMissingText[] = {
    "",
    "Suchfenster",
    "CAD-Anbindung",
    "Datenaustausch (Import/Export)",
    "Stammdatenverwaltung",
    "Datenbank- und Optionsbefehle",
    "Datensatzfenster (Werte übernehmen)",
    "Ausgabe",
    "Info-Fenster",
    "Programm-Update",
    "Fundstellenregister",
    "SQL-Skriptlauf",
    "Bearbeiten-Befehle",
    "Kontextmenüs der Datensatzfenster",
    "Kontextmenüs des Kartenfensters",
    "Kontextmenüs der Sammlungsverwaltung",
};

struct Item
{
    int depth;
    const char *name;
    int caption; // 0: empty caption
    unsigned flags;
    Missing missing;
};

// clang-format off
const Item kTree[] = {
    {0, "mnuFile", 1000, Plain, Own},
    {1, "mnuToSedimo", 1270, Hidden, Own},
    {1, "mnuFileExit", 1004, Plain, Own},
    {0, "mnuEdit", 1005, Plain, Own},
    {1, "mnuEditCut", 1007, Plain, EditCommands},
    {1, "mnuEditCopy", 1008, Plain, EditCommands},
    {1, "mnuEditPaste", 1009, Plain, EditCommands},
    {0, "mnuSuchen", 1016, Plain, Own},
    {1, "mnuSearchReplace", 1096, Hidden, Own},
    {1, "mnuSearchBar0", 1081, Separator, Own},
    {1, "mnuSearchCombined", 1280, Never | Disabled, Own},
    {1, "mnuBefundsuchen", 1018, Plain, Search},
    {1, "mnuFundsuchen", 1017, Plain, Search},
    {1, "mnuEFundSuchen", 1281, Plain, Search},
    {1, "mnuQuellenFinden", 1021, Plain, Search},
    {1, "mnuObjektFinden", 1312, Plain, Search},
    {1, "mnuEintragSuchen", 1205, Plain, Search},
    {0, "mnuTools", 1019, Plain, Own},
    {1, "mnuCAD", 1112, Plain, Cad},
    {0, "mnuDateneingabe", 1066, Plain, Own},
    {1, "mnuImport", 1114, Plain, Exchange},
    {1, "mnuExportData", 1113, Plain, Exchange},
    {1, "mnuExportDatei", 1230, Plain, Exchange},
    {1, "mnuServSync", 1250, Plain, Exchange},
    {1, "mnuBestExport", 1118, Plain, Exchange},
    {1, "mnuBestImport", 1119, Plain, Exchange},
    {1, "mnuFndStExp", 1259, Never, Own},
    {1, "mnuFndStImp", 1260, Never, Own},
    {1, "mnuShowTmpList", 1268, Plain, Own},
    {1, "mnuShowLeihverkehr", 1269, Plain, Own},
    {2, "mnuLeihVorgang", 1271, Plain, Own},
    {2, "mnuLeihAusstellung", 1272, Plain, Own},
    {2, "mnuLeihnehmer", 1273, Plain, Own},
    {2, "mnuShowMagazin", 1274, Plain, Own},
    {1, "mnuBar0", 1081, Separator, Own},
    {1, "mnuStammdaten", 1067, Plain, Own},
    {2, "mnuBearbeiter", 1069, Never, Own},
    {2, "mnuFndAnspracheH", 1070, Plain, Own},
    {3, "mnuFndMaterial1", 1206, Plain, MasterData},
    {3, "mnuFndEigenschaften", 1207, Plain, MasterData},
    {3, "mnuFndForm", 1204, Plain, MasterData},
    {3, "mnuFndFunktion", 1208, Plain, MasterData},
    {3, "mnuFndMasse", 1209, Plain, MasterData},
    {2, "mnuBfnAnsprache", 1071, Plain, MasterData},
    {2, "mnuStammBefAngabe", 1238, Plain, MasterData},
    {2, "mnuDatierung", 1072, Plain, MasterData},
    {2, "mnuUser", 1073, Plain, MasterData},
    {2, "mnuStammMAStatus", 1236, Plain, MasterData},
    {2, "mnuStammObjektArt", 1237, Plain, MasterData},
    {2, "mnuArchivStandStamm", 1228, Hidden, MasterData},
    {2, "mnuQuellKatStamm", 1282, Plain, MasterData},
    {2, "mnuRestStamm", 1224, Hidden, MasterData},
    {2, "mnuBar1", 1081, Separator, Own},
    {2, "mnuStammImport", 1115, Plain, MasterData},
    {2, "mnuStammExport", 1116, Plain, MasterData},
    {2, "mnuStammZeit", 1243, Plain, Own},
    {3, "mnuStammUFG", 1244, Checkable, Own},
    {3, "mnuStammMA", 1245, Checkable, Own},
    {3, "mnuStammNZ", 1246, Checkable, Own},
    {2, "mnuStammUebersicht", 1226, Plain, MasterData},
    {1, "mnuImportKoordList", 1275, Plain, Exchange},
    {1, "mnuImportFndKoordList", 1328, Plain, Own},
    {1, "mnuImportEFndKoordList", 1329, Plain, Own},
    {1, "mnuImportXYZ", 1330, Plain, Own},
    {0, "mnuOptionen", 1014, Plain, Own},
    {1, "mnuNavi", 1097, Never | Disabled, Own},
    {1, "mnuFarben", 1100, Plain, DbOptions},
    {1, "mnuDWGPfad", 1124, Plain, DbOptions},
    {1, "mnuWMS", 1286, Hidden, DbOptions},
    {1, "mnuMapPfad", 1232, Hidden, Own},
    {2, "mnuMapPfadTK25", 1233, Plain, DbOptions},
    {2, "mnuMapPfadDGK5", 1234, Plain, DbOptions},
    {2, "mnuMapPfadLuBi", 1235, Plain, DbOptions},
    {1, "mnuChngDBPath", 1302, Plain, Own},
    {2, "mnuDBPfadAendern", 1210, Plain, DbOptions},
    {2, "mnuLastBDFolder0", 1080, Separator, Own},
    {1, "mnuCreateNewDB", 1261, Plain, DbOptions},
    {1, "mnuChangeDBConn", 1239, Plain, Own},
    {2, "mnuChangeDBConnToOracle", 1240, Plain, DbOptions},
    {2, "mnuChkOracleBackup", 1290, Checkable, DbOptions},
    {2, "mnuChangeOraProp", 1242, Plain, DbOptions},
    {2, "mnuChangeDBConnToJet", 1241, Plain, DbOptions},
    {1, "mnuDWGProg", 1125, Plain, Own},
    {2, "mnuIcad", 1126, Checked, Cad},
    {2, "mnuAcad", 1127, Checkable, Cad},
    {1, "mnuQPfadAendern", 1122, Plain, DbOptions},
    {1, "mnuPDFPfadAendern", 1287, Hidden, DbOptions},
    {1, "mnuCreateShapesActAsg", 1292, Hidden, Cad},
    {1, "mnuChkDateAutoInsert", 1293, Checkable, Own},
    {1, "mnuPfeiltasten", 1015, Never, Own},
    {1, "mnuZeichentabelle", 1102, Plain, Own},
    {0, "mnuWerteuebernehmen", 1089, Disabled, Own},
    {1, "mnuAlleMarkieren", 1094, Plain, Own},
    {1, "mnuKeineMarkieren", 1095, Plain, Own},
    {1, "mnuLeer", 1081, Separator, Own},
    {1, "mnuFndFndNr", 1111, Checkable, ValueTransfer},
    {1, "mnuFndDatierung", 1087, Checkable, ValueTransfer},
    {1, "mnuFndSchnitt", 1107, Checkable, ValueTransfer},
    {1, "mnuFndFlaeche", 1108, Checkable, ValueTransfer},
    {1, "mnuFndPhase", 1109, Checkable, ValueTransfer},
    {1, "mnuFndKomplex", 1110, Checkable, ValueTransfer},
    {1, "mnuFndLage", 1085, Checkable, ValueTransfer},
    {1, "mnuFndMaterial", 1088, Checkable, ValueTransfer},
    {1, "mnuFndMenge", 1082, Checkable, ValueTransfer},
    {1, "mnuFndEingang", 1083, Checkable, ValueTransfer},
    {1, "mnuFndVerbleib", 1084, Checkable, ValueTransfer},
    {1, "mnuFndBemerkungen", 1086, Checkable, ValueTransfer},
    {1, "mnuFndBfnNr", 1093, Checkable, ValueTransfer},
    {1, "mnuBfnKurzAnsprache", 1090, Checkable, ValueTransfer},
    {1, "mnuBfnLage", 1091, Checkable, ValueTransfer},
    {1, "mnuBfnDatierung", 1092, Checkable, ValueTransfer},
    {1, "mnuBfnWU_0", 1077, Checkable, ValueTransfer},
    {1, "mnuBfnWU_1", 1079, Checkable, ValueTransfer},
    {1, "mnuBfnWU_2", 1107, Checkable, ValueTransfer},
    {1, "mnuBfnWU_3", 1108, Checkable, ValueTransfer},
    {1, "mnuBfnWU_4", 1109, Checkable, ValueTransfer},
    {1, "mnuBfnWU_5", 1091, Checkable, ValueTransfer},
    {1, "mnuWerteQuellName", 1211, Checkable, ValueTransfer},
    {1, "mnuWerteQuellKategorie", 1212, Checkable, ValueTransfer},
    {1, "mnuWerteQuellGroesse", 1213, Checkable, ValueTransfer},
    {1, "mnuWerteQuellBeschreibung", 1214, Checkable, ValueTransfer},
    {1, "mnuWerteQuellHerkunft", 1215, Checkable, ValueTransfer},
    {1, "mnuWerteQuellZuordnungen", 1216, Checkable, ValueTransfer},
    {0, "mnuAusgabe", 1032, Plain, Own},
    // mnuObjTo_0 .. _10 and their entries are added by buildOutputMenus.
    {0, "mnuBild", 1063, Never, Own},
    {1, "mnuSuchenBild", 1064, Never, Own},
    {1, "mnuOeffnenBilder", 1065, Never, Own},
    {0, "mnuFndStellen", 1231, BarAction, Own},
    {0, "mnuWindow", 1022, Plain, Own},
    {1, "mnuWindowNewWindow", 1023, Never | Disabled, Own},
    {1, "mnuWindowBar0", 1081, Separator | Never, Own},
    {1, "mnuCloseWindow", 1117, Plain, Own},
    {1, "mnuWindowCascade", 1024, Never, Own},
    {1, "mnuWindowTileHorizontal", 1026, Plain, Own},
    {1, "mnuWindowTileVertical", 1025, Plain, Own},
    {1, "mnuWindowArrangeIcons", 1027, Never, Own},
    {0, "mnuHelp", 1028, Plain, Own},
    {1, "mnuHelpContents", 1029, Never, Own},
    {1, "mnuHelpSearchForHelpOn", 1030, Never, Own},
    {1, "mnuHelpAbout", 1031, Plain, About},
    {1, "mnuKontakt", 1288, Plain, Own},
    {1, "mnuProtocoll", 1257, Plain, Own},
    {1, "mnuProtDelStrat", 1279, Hidden, Own},
    {1, "mnuBarUpdate", 1081, Separator, Own},
    {1, "mnuUpdate", 1229, Plain, Update},
    {0, "mnuLeer2", 1203, Disabled, ScriptRunner},
    {0, "mnuSchreibrechte", 1258, Disabled, Own},
    {0, "mnuGoToHalvorne", 1200, BarAction, Own},
    // Pop-up menus: hidden entries of the menu bar that other windows show
    // at the mouse.
    {0, "mnuPopUp", 1098, Hidden, Own},
    {1, "mnuTransparenz", 1099, Unused, Own},
    {0, "mnuPopUpQuelleEFund", 1098, Hidden, Own},
    {1, "mnuGehezuQuelleEinzelFnd", 1103, Plain, RecordPopups},
    {0, "mnuPopUpQuelleFnd", 1098, Hidden, Own},
    {1, "mnuGehezuQuelleFnd", 1103, Plain, RecordPopups},
    {0, "mnuPopUpQuelleBfn", 1098, Hidden, Own},
    {1, "mnuGehezuQuelleBfn", 1103, Plain, RecordPopups},
    {0, "mnuPopUpQuelleBfnK", 1098, Hidden, Own},
    {1, "mnuGehezuQuelleBfnK", 1103, Plain, RecordPopups},
    {0, "mnuPopUpQuellePhase", 1098, Hidden, Own},
    {1, "mnuGehezuQuellePhase", 1103, Plain, RecordPopups},
    {0, "mnuPopUpSchnitt", 1098, Hidden, Own},
    {1, "mnuSchnittSuchen", 1103, Plain, RecordPopups},
    {1, "mnuSchnittBeschreibung", 1104, Never, Own},
    {0, "mnuPopUpFlaeche", 1098, Hidden, Own},
    {1, "mnuPopUpGehezuFlaeche", 1103, Plain, RecordPopups},
    {1, "mnuFlaecheBeschreibung", 1104, Never, Own},
    {0, "mnuPopUpStrat", 1098, Hidden, Own},
    {1, "mnuPopUpStratAbgleichen", 1105, Never, Own},
    {1, "mnuPopUpStratExport", 1106, Plain, RecordPopups},
    {1, "mnuPopUpStratImport", 1283, Plain, RecordPopups},
    {1, "mnuPopUpStratDelDuplicates", 1278, Plain, RecordPopups},
    {0, "PopUpFont", 1120, Hidden, Own},
    {1, "mnuFont_0", 0, Unused, Own},
    {0, "mnuPopDelete", 1121, Hidden, Own},
    {1, "mnuDeleteAsgZusatz", 1121, Plain, RecordPopups},
    {0, "mnuPopUpWarenArt", 1128, Hidden, Own},
    {1, "mnuPopUpWANew", 1129, Plain, CollectionPopups},
    {1, "mnuPopUpWAEdit", 1130, Plain, CollectionPopups},
    {1, "mnuPopUpWADelete", 1131, Plain, CollectionPopups},
    {0, "mnuPopUpRS", 1223, Hidden, Own},
    {1, "mnuPopUpRSNew", 1220, Plain, CollectionPopups},
    {1, "mnuPopUpRSEdit", 1221, Plain, CollectionPopups},
    {1, "mnuPopUpRSDelete", 1222, Plain, CollectionPopups},
    {0, "mnuPopUpDWGDeleteM", 1098, Hidden, Own},
    {1, "mnuPopUpDWGDelete", 1121, Plain, MapPopups},
    {1, "mnuPopUpDWGEinlesen", 1225, Plain, MapPopups},
    {1, "mnuPopUpDWGCopyToClipboard", 1284, Plain, MapPopups},
    {1, "mnuPopUpDWGKoordImport", 1227, Never, Own},
    {0, "mnuPopUpNewASG", 1098, Hidden, Own},
    {1, "mnuAddNewASG", 0, Plain, RecordPopups},
    {0, "mnuPopUpBD", 1098, Hidden, Own},
    {1, "mnuPopUpBDZO", 1251, Plain, MapPopups},
    {0, "mnuPopUpDeleteShape", 1098, Hidden, Own},
    {1, "mnuPopUpEditTag_0", 1325, Plain, MapPopups},
    {1, "mnuPopUpEditTag_1", 1326, Unused, Own},
    {1, "mnuPopUpEditTag_2", 1327, Unused, Own},
    {1, "mnuShapeNewFndStID", 1253, Plain, MapPopups},
    {1, "mnuDeleteShape", 1252, Plain, MapPopups},
    {0, "mnuPopUpBefListe", 1098, Hidden, Own},
    {1, "mnuAddToBefList", 1264, Plain, RecordPopups},
    {1, "mnuDelFromBefList", 1267, Plain, RecordPopups},
    {0, "mnuPopUpEFListe", 1098, Hidden, Own},
    {1, "mnuAddToEFList", 1263, Plain, RecordPopups},
    {1, "mnuDelFromEFList", 1266, Plain, RecordPopups},
    {0, "mnuPopUpFndListe", 1098, Hidden, Own},
    {1, "mnuAddToFndList", 1262, Plain, RecordPopups},
    {1, "mnuDelFromFndList", 1265, Plain, RecordPopups},
    {0, "mnuPopUpLV_Obj_List", 1098, Hidden, Own},
    {1, "mnuPopUpDelObj_LV", 1121, Plain, RecordPopups},
    {0, "mnuPopUpBFN", 1098, Hidden, Own},
    {1, "mnuPopUpCreatBfnList", 1285, Plain, RecordPopups},
    {0, "mnuPopUpKartierung", 1098, Hidden, Own},
    {1, "mnuPopUpGeheZuKoord_0", 1289, Plain, MapPopups},
    {1, "mnuPopUpGeheZuKoord_1", 1289, Hidden, MapPopups},
    {0, "mnuPopUpKoordMap", 1098, Hidden, Own},
    {1, "PopUpInsertKoord", 1294, Plain, MapPopups},
    {1, "PopUpEditKoord", 1295, Plain, MapPopups},
    {1, "PopUpDeleteKoord", 1296, Plain, MapPopups},
    {0, "mnuPopUpMapLayer", 1098, Hidden, Own},
    {1, "mnuPopSelAllLayer", 1306, Plain, MapPopups},
    {1, "mnuPopSelNoneLayer", 1307, Plain, MapPopups},
    {0, "mnuPopUpStandort", 1098, Hidden, Own},
    {1, "mnuPopUpRenameStandort", 1310, Plain, CollectionPopups},
    {1, "mnuPopUpNewStandort", 1309, Plain, CollectionPopups},
    {1, "mnuPopUpDeleteStandort", 1308, Plain, CollectionPopups},
    {0, "mnuPopUpAusstellung", 1098, Hidden, Own},
    {1, "mnuPopUpChangeAusstellung_0", 1313, Plain, CollectionPopups},
    {1, "mnuPopUpChangeAusstellung_1", 1314, Plain, CollectionPopups},
    {1, "mnuPopUpChangeAusstellung_2", 1315, Plain, CollectionPopups},
    {1, "mnuPopUpChangeAusstellung_3", 1316, Plain, CollectionPopups},
    {0, "mnuPopUpMassnahme", 1098, Hidden, Own},
    {1, "mnuPopUpChangeMassnahme_0", 1316, Plain, CollectionPopups},
    {1, "mnuPopUpChangeMassnahme_1", 1315, Plain, CollectionPopups},
    {0, "popupMnuGeoPic", 1098, Hidden, Own},
    {1, "mnuDrawOrder_0", 1321, Plain, MapPopups},
    {1, "mnuDrawOrder_1", 1323, Plain, MapPopups},
    {1, "mnuDrawOrder_2", 1320, Plain, MapPopups},
    {1, "mnuDrawOrder_3", 1322, Plain, MapPopups},
};
// clang-format on

QString captionText(int number)
{
    return number ? QString::number(number) : QString();
}

} // namespace

namespace {

void dumpEntries(QString &out, const QList<QAction *> &actions, int depth)
{
    for (const QAction *a : actions) {
        out += QString(depth * 2, QLatin1Char(' ')) + a->objectName() + QStringLiteral(" | ") +
               (a->isSeparator() ? QStringLiteral("-") : a->text()) + QStringLiteral(" | ") +
               (a->isVisible() ? QStringLiteral("sichtbar") : QStringLiteral("verborgen")) +
               QStringLiteral(" | ") +
               (a->isEnabled() ? QStringLiteral("aktiv") : QStringLiteral("inaktiv"));
        if (a->property("missing").isValid())
            out += QStringLiteral(" | ") + a->toolTip();
        out += QLatin1Char('\n');
        if (a->menu())
            dumpEntries(out, a->menu()->actions(), depth + 1);
    }
}

} // namespace

QString frmMain::menuDump() const
{
    QString out;
    dumpEntries(out, menuBar()->actions(), 0);
    out += QStringLiteral("myToolBar\n");
    dumpEntries(out, m_toolBar->actions(), 1);
    return out;
}

bool frmMain::writeMenuDump(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = menuDump().toUtf8();
    return f.write(bytes) == bytes.size() && f.flush();
}

void frmMain::markMissing(QAction *action, const QString &what)
{
    action->setEnabled(false);
    action->setToolTip(QStringLiteral("Nicht verfügbar: ") + what +
                       QStringLiteral(" (in dieser Ausgabe noch nicht enthalten)"));
    action->setProperty("missing", what);
}

void frmMain::buildDesignMenus()
{
    // The menu (or the bar) that receives entries of each depth.
    QList<QWidget *> parents{menuBar()};
    const int count = int(sizeof(kTree) / sizeof(kTree[0]));
    for (int i = 0; i < count; ++i) {
        const Item &item = kTree[i];
        parents.resize(item.depth + 1);
        QWidget *parent = parents.at(item.depth);
        const bool hasChildren = i + 1 < count && kTree[i + 1].depth > item.depth;
        const QString name = QString::fromLatin1(item.name);
        QAction *action = nullptr;
        if (item.flags & BarAction) {
            action = menuBar()->addAction(captionText(item.caption));
        } else if (hasChildren || item.depth == 0) {
            QMenu *menu = nullptr;
            if (auto *bar = qobject_cast<QMenuBar *>(parent))
                menu = bar->addMenu(captionText(item.caption));
            else
                menu = static_cast<QMenu *>(parent)->addMenu(captionText(item.caption));
            menu->setObjectName(name);
            menu->setToolTipsVisible(true);
            action = menu->menuAction();
            parents.append(menu);
        } else {
            auto *menu = static_cast<QMenu *>(parent);
            action = (item.flags & Separator) ? menu->addSeparator()
                                              : menu->addAction(captionText(item.caption));
        }
        action->setObjectName(name);
        if (item.flags & (Checkable | Checked))
            action->setCheckable(true);
        if (item.flags & Checked)
            action->setChecked(true);
        if (item.flags & (Hidden | Never))
            action->setVisible(false);
        if (item.flags & Never)
            m_neverShown.insert(name);
        if (item.flags & (Disabled | Unused)) {
            action->setEnabled(false);
            action->setProperty("designDisabled", true);
        }
        if (item.flags & Unused)
            action->setProperty("unused", true);
        if (item.missing != Own)
            markMissing(action, QString::fromUtf8(kMissingText[item.missing]));
    }
    buildOutputMenus();
}

// "Ausgabe": eleven submenus mnuObjTo_0 .. _10, each holding one control
// array of output forms.
void frmMain::buildOutputMenus()
{
    static const struct
    {
        int caption;
        const char *array;
        int forms; // 2: text and HTML only; 5: all five; 6: with the export
    } objects[] = {
        {1304, "mnuGesamtTo", 6},
        {1291, "mnuAsgToList", 5},
        {1300, "mnuExportSchnitt", 5},
        {1299, "mnuExportFlaeche", 5},
        {1324, "mnuExportProfil", 5},
        {1033, "mnuBefundeauswerten", 5},
        {1034, "mnuFundeauswerten", 5},
        {1301, "mnuEFundToList", 5},
        {1201, "mnuBefundKomplexAusgeben", 2},
        {1202, "mnuPhaseAusgeben", 2},
        {1303, "mnuQTo", 2},
    };
    static const int formCaptions[] = {1297, 1298, 1311, 1317, 1318, 1319};
    QMenu *output = findChild<QMenu *>(QStringLiteral("mnuAusgabe"));
    const QString missing = QString::fromUtf8(kMissingText[Output]);
    int index = 0;
    for (const auto &o : objects) {
        QMenu *sub = output->addMenu(QString::number(o.caption));
        sub->setObjectName(QStringLiteral("mnuObjTo_") + QString::number(index++));
        sub->menuAction()->setObjectName(sub->objectName());
        sub->setToolTipsVisible(true);
        for (int f = 0; f < o.forms; ++f) {
            QAction *a = sub->addAction(QString::number(formCaptions[f]));
            a->setObjectName(QString::fromLatin1(o.array) + QLatin1Char('_') + QString::number(f));
            markMissing(a, missing);
        }
    }
    static const struct
    {
        int depth;
        const char *name;
        int caption;
    } rest[] = {
        {0, "mnuTGAusgabe", 1101},     {0, "mnuFBAusgabe", 1123},   {0, "mnuILAusgeben", 1217},
        {1, "mnuILAusgBefunde", 1218}, {1, "mnuILAusgFunde", 1219},
    };
    QMenu *individual = nullptr;
    for (const auto &r : rest) {
        const QString name = QString::fromLatin1(r.name);
        if (r.depth == 0 && name == QLatin1String("mnuILAusgeben")) {
            individual = output->addMenu(QString::number(r.caption));
            individual->setObjectName(name);
            individual->menuAction()->setObjectName(name);
            individual->setToolTipsVisible(true);
            continue;
        }
        QMenu *into = r.depth ? individual : output;
        QAction *a = into->addAction(QString::number(r.caption));
        a->setObjectName(name);
        markMissing(a, missing);
    }
}
