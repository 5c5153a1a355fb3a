/*
 * Builds the main window's menus from a static table and can write their live state out as text.
 * The table is flat: row order and depth alone define the nesting, and buildDesignMenus walks it
 * once, creating the actions and applying the flags. It then calls buildOutputMenus, which fills
 * mnuAusgabe from small tables of its own. Object names tie the parts together, since captions
 * start as bare numbers. menuDump reads the finished actions back without looking at the table.
 */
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

// Single bits, so a row can combine them: Never | Disabled is 16 | 2 = 18. A new flag needs a free
// bit, the next being 256, and has no effect until buildDesignMenus tests it.
enum Flag : unsigned {
    Plain = 0,
    Hidden = 1,    // hidden at design; shown later by the load or a window
    Disabled = 2,  // disabled at design; enabled later by the load or a window
    Checked = 4,   // carries a check mark, set at design
    Checkable = 8, // carries a check mark
    Never = 16,    // hidden at design and never shown by any code
    Separator = 32,
    // Without this flag a row at depth 0 becomes a menu. A row with it must not be followed by
    // deeper rows, because it opens no menu to receive them.
    BarAction = 64, // an entry of the menu bar that acts on click
    // Shown by no window: its pop-up menu is shown by none, or every window
    // that shows the menu hides the entry. It carries no command, so it is
    // disabled.
    Unused = 128,
};

struct Item
{
    // May rise by at most 1 from one row to the next, but fall by more. mnuFndMasse at depth 3 is
    // followed by mnuBfnAnsprache at depth 2, which goes back into the mnuStammdaten menu.
    int depth;
    // Becomes the object name, which is the handle for finding an entry. A caption cannot serve
    // for that: 1107 stands on both mnuFndSchnitt and mnuBfnWU_2.
    const char *name;
    int caption; // 0: empty caption
    unsigned flags;
};

// clang-format off
const Item kTree[] = {
    {0, "mnuFile", 1000, Plain},
    {1, "mnuToSedimo", 1270, Hidden},
    {1, "mnuFileExit", 1004, Plain},
    {0, "mnuEdit", 1005, Plain},
    {1, "mnuEditCut", 1007, Plain},
    {1, "mnuEditCopy", 1008, Plain},
    {1, "mnuEditPaste", 1009, Plain},
    {0, "mnuSuchen", 1016, Plain},
    {1, "mnuSearchReplace", 1096, Hidden},
    {1, "mnuSearchBar0", 1081, Separator},
    {1, "mnuSearchCombined", 1280, Never | Disabled},
    {1, "mnuBefundsuchen", 1018, Plain},
    {1, "mnuFundsuchen", 1017, Plain},
    {1, "mnuEFundSuchen", 1281, Plain},
    {1, "mnuQuellenFinden", 1021, Plain},
    {1, "mnuObjektFinden", 1312, Plain},
    {1, "mnuEintragSuchen", 1205, Plain},
    {0, "mnuTools", 1019, Plain},
    {1, "mnuCAD", 1112, Plain},
    {0, "mnuDateneingabe", 1066, Plain},
    {1, "mnuImport", 1114, Plain},
    {1, "mnuExportData", 1113, Plain},
    {1, "mnuExportDatei", 1230, Plain},
    {1, "mnuServSync", 1250, Plain},
    {1, "mnuBestExport", 1118, Plain},
    {1, "mnuBestImport", 1119, Plain},
    {1, "mnuFndStExp", 1259, Never},
    {1, "mnuFndStImp", 1260, Never},
    {1, "mnuShowTmpList", 1268, Plain},
    {1, "mnuShowLeihverkehr", 1269, Plain},
    {2, "mnuLeihVorgang", 1271, Plain},
    {2, "mnuLeihAusstellung", 1272, Plain},
    {2, "mnuLeihnehmer", 1273, Plain},
    {2, "mnuShowMagazin", 1274, Plain},
    {1, "mnuBar0", 1081, Separator},
    {1, "mnuStammdaten", 1067, Plain},
    {2, "mnuBearbeiter", 1069, Never},
    {2, "mnuFndAnspracheH", 1070, Plain},
    {3, "mnuFndMaterial1", 1206, Plain},
    {3, "mnuFndEigenschaften", 1207, Plain},
    {3, "mnuFndForm", 1204, Plain},
    {3, "mnuFndFunktion", 1208, Plain},
    {3, "mnuFndMasse", 1209, Plain},
    {2, "mnuBfnAnsprache", 1071, Plain},
    {2, "mnuStammBefAngabe", 1238, Plain},
    {2, "mnuDatierung", 1072, Plain},
    {2, "mnuUser", 1073, Plain},
    {2, "mnuStammMAStatus", 1236, Plain},
    {2, "mnuStammObjektArt", 1237, Plain},
    {2, "mnuArchivStandStamm", 1228, Hidden},
    {2, "mnuQuellKatStamm", 1282, Plain},
    {2, "mnuRestStamm", 1224, Hidden},
    {2, "mnuBar1", 1081, Separator},
    {2, "mnuStammImport", 1115, Plain},
    {2, "mnuStammExport", 1116, Plain},
    {2, "mnuStammZeit", 1243, Plain},
    {3, "mnuStammUFG", 1244, Checkable},
    {3, "mnuStammMA", 1245, Checkable},
    {3, "mnuStammNZ", 1246, Checkable},
    {2, "mnuStammUebersicht", 1226, Plain},
    {1, "mnuImportKoordList", 1275, Plain},
    {1, "mnuImportFndKoordList", 1328, Plain},
    {1, "mnuImportEFndKoordList", 1329, Plain},
    {1, "mnuImportXYZ", 1330, Plain},
    {0, "mnuOptionen", 1014, Plain},
    {1, "mnuNavi", 1097, Never | Disabled},
    {1, "mnuFarben", 1100, Plain},
    {1, "mnuDWGPfad", 1124, Plain},
    {1, "mnuWMS", 1286, Hidden},
    {1, "mnuMapPfad", 1232, Hidden},
    {2, "mnuMapPfadTK25", 1233, Plain},
    {2, "mnuMapPfadDGK5", 1234, Plain},
    {2, "mnuMapPfadLuBi", 1235, Plain},
    {1, "mnuChngDBPath", 1302, Plain},
    {2, "mnuDBPfadAendern", 1210, Plain},
    {2, "mnuLastBDFolder0", 1080, Separator},
    {1, "mnuCreateNewDB", 1261, Plain},
    {1, "mnuChangeDBConn", 1239, Plain},
    {2, "mnuChangeDBConnToOracle", 1240, Plain},
    {2, "mnuChkOracleBackup", 1290, Checkable},
    {2, "mnuChangeOraProp", 1242, Plain},
    {2, "mnuChangeDBConnToJet", 1241, Plain},
    {1, "mnuDWGProg", 1125, Plain},
    {2, "mnuIcad", 1126, Checked},
    {2, "mnuAcad", 1127, Checkable},
    {1, "mnuQPfadAendern", 1122, Plain},
    {1, "mnuPDFPfadAendern", 1287, Hidden},
    {1, "mnuCreateShapesActAsg", 1292, Hidden},
    {1, "mnuChkDateAutoInsert", 1293, Checkable},
    {1, "mnuPfeiltasten", 1015, Never},
    {1, "mnuZeichentabelle", 1102, Plain},
    {0, "mnuWerteuebernehmen", 1089, Disabled},
    {1, "mnuAlleMarkieren", 1094, Plain},
    {1, "mnuKeineMarkieren", 1095, Plain},
    {1, "mnuLeer", 1081, Separator},
    {1, "mnuFndFndNr", 1111, Checkable},
    {1, "mnuFndDatierung", 1087, Checkable},
    {1, "mnuFndSchnitt", 1107, Checkable},
    {1, "mnuFndFlaeche", 1108, Checkable},
    {1, "mnuFndPhase", 1109, Checkable},
    {1, "mnuFndKomplex", 1110, Checkable},
    {1, "mnuFndLage", 1085, Checkable},
    {1, "mnuFndMaterial", 1088, Checkable},
    {1, "mnuFndMenge", 1082, Checkable},
    {1, "mnuFndEingang", 1083, Checkable},
    {1, "mnuFndVerbleib", 1084, Checkable},
    {1, "mnuFndBemerkungen", 1086, Checkable},
    {1, "mnuFndBfnNr", 1093, Checkable},
    {1, "mnuBfnKurzAnsprache", 1090, Checkable},
    {1, "mnuBfnLage", 1091, Checkable},
    {1, "mnuBfnDatierung", 1092, Checkable},
    {1, "mnuBfnWU_0", 1077, Checkable},
    {1, "mnuBfnWU_1", 1079, Checkable},
    {1, "mnuBfnWU_2", 1107, Checkable},
    {1, "mnuBfnWU_3", 1108, Checkable},
    {1, "mnuBfnWU_4", 1109, Checkable},
    {1, "mnuBfnWU_5", 1091, Checkable},
    {1, "mnuWerteQuellName", 1211, Checkable},
    {1, "mnuWerteQuellKategorie", 1212, Checkable},
    {1, "mnuWerteQuellGroesse", 1213, Checkable},
    {1, "mnuWerteQuellBeschreibung", 1214, Checkable},
    {1, "mnuWerteQuellHerkunft", 1215, Checkable},
    {1, "mnuWerteQuellZuordnungen", 1216, Checkable},
    {0, "mnuAusgabe", 1032, Plain},
    // mnuObjTo_0 .. _10 and their entries are added by buildOutputMenus.
    {0, "mnuBild", 1063, Never},
    {1, "mnuSuchenBild", 1064, Never},
    {1, "mnuOeffnenBilder", 1065, Never},
    {0, "mnuFndStellen", 1231, BarAction},
    {0, "mnuWindow", 1022, Plain},
    {1, "mnuWindowNewWindow", 1023, Never | Disabled},
    {1, "mnuWindowBar0", 1081, Separator | Never},
    {1, "mnuCloseWindow", 1117, Plain},
    {1, "mnuWindowCascade", 1024, Never},
    {1, "mnuWindowTileHorizontal", 1026, Plain},
    {1, "mnuWindowTileVertical", 1025, Plain},
    {1, "mnuWindowArrangeIcons", 1027, Never},
    {0, "mnuHelp", 1028, Plain},
    {1, "mnuHelpContents", 1029, Never},
    {1, "mnuHelpSearchForHelpOn", 1030, Never},
    {1, "mnuHelpAbout", 1031, Plain},
    {1, "mnuKontakt", 1288, Plain},
    {1, "mnuProtocoll", 1257, Plain},
    {1, "mnuProtDelStrat", 1279, Hidden},
    {1, "mnuBarUpdate", 1081, Separator},
    {1, "mnuUpdate", 1229, Plain},
    {0, "mnuLeer2", 1203, Disabled},
    {0, "mnuSchreibrechte", 1258, Disabled},
    {0, "mnuGoToHalvorne", 1200, BarAction},
    // Pop-up menus: hidden entries of the menu bar that other windows show
    // at the mouse.
    {0, "mnuPopUp", 1098, Hidden},
    {1, "mnuTransparenz", 1099, Unused},
    {0, "mnuPopUpQuelleEFund", 1098, Hidden},
    {1, "mnuGehezuQuelleEinzelFnd", 1103, Plain},
    {0, "mnuPopUpQuelleFnd", 1098, Hidden},
    {1, "mnuGehezuQuelleFnd", 1103, Plain},
    {0, "mnuPopUpQuelleBfn", 1098, Hidden},
    {1, "mnuGehezuQuelleBfn", 1103, Plain},
    {0, "mnuPopUpQuelleBfnK", 1098, Hidden},
    {1, "mnuGehezuQuelleBfnK", 1103, Plain},
    {0, "mnuPopUpQuellePhase", 1098, Hidden},
    {1, "mnuGehezuQuellePhase", 1103, Plain},
    {0, "mnuPopUpSchnitt", 1098, Hidden},
    {1, "mnuSchnittSuchen", 1103, Plain},
    {1, "mnuSchnittBeschreibung", 1104, Never},
    {0, "mnuPopUpFlaeche", 1098, Hidden},
    {1, "mnuPopUpGehezuFlaeche", 1103, Plain},
    {1, "mnuFlaecheBeschreibung", 1104, Never},
    {0, "mnuPopUpStrat", 1098, Hidden},
    {1, "mnuPopUpStratAbgleichen", 1105, Never},
    {1, "mnuPopUpStratExport", 1106, Plain},
    {1, "mnuPopUpStratImport", 1283, Plain},
    {1, "mnuPopUpStratDelDuplicates", 1278, Plain},
    {0, "PopUpFont", 1120, Hidden},
    {1, "mnuFont_0", 0, Unused},
    {0, "mnuPopDelete", 1121, Hidden},
    {1, "mnuDeleteAsgZusatz", 1121, Plain},
    {0, "mnuPopUpWarenArt", 1128, Hidden},
    {1, "mnuPopUpWANew", 1129, Plain},
    {1, "mnuPopUpWAEdit", 1130, Plain},
    {1, "mnuPopUpWADelete", 1131, Plain},
    {0, "mnuPopUpRS", 1223, Hidden},
    {1, "mnuPopUpRSNew", 1220, Plain},
    {1, "mnuPopUpRSEdit", 1221, Plain},
    {1, "mnuPopUpRSDelete", 1222, Plain},
    {0, "mnuPopUpDWGDeleteM", 1098, Hidden},
    {1, "mnuPopUpDWGDelete", 1121, Plain},
    {1, "mnuPopUpDWGEinlesen", 1225, Plain},
    {1, "mnuPopUpDWGCopyToClipboard", 1284, Plain},
    {1, "mnuPopUpDWGKoordImport", 1227, Never},
    {0, "mnuPopUpNewASG", 1098, Hidden},
    {1, "mnuAddNewASG", 0, Plain},
    {0, "mnuPopUpBD", 1098, Hidden},
    {1, "mnuPopUpBDZO", 1251, Plain},
    {0, "mnuPopUpDeleteShape", 1098, Hidden},
    {1, "mnuPopUpEditTag_0", 1325, Plain},
    {1, "mnuPopUpEditTag_1", 1326, Unused},
    {1, "mnuPopUpEditTag_2", 1327, Unused},
    {1, "mnuShapeNewFndStID", 1253, Plain},
    {1, "mnuDeleteShape", 1252, Plain},
    {0, "mnuPopUpBefListe", 1098, Hidden},
    {1, "mnuAddToBefList", 1264, Plain},
    {1, "mnuDelFromBefList", 1267, Plain},
    {0, "mnuPopUpEFListe", 1098, Hidden},
    {1, "mnuAddToEFList", 1263, Plain},
    {1, "mnuDelFromEFList", 1266, Plain},
    {0, "mnuPopUpFndListe", 1098, Hidden},
    {1, "mnuAddToFndList", 1262, Plain},
    {1, "mnuDelFromFndList", 1265, Plain},
    {0, "mnuPopUpLV_Obj_List", 1098, Hidden},
    {1, "mnuPopUpDelObj_LV", 1121, Plain},
    {0, "mnuPopUpBFN", 1098, Hidden},
    {1, "mnuPopUpCreatBfnList", 1285, Plain},
    {0, "mnuPopUpKartierung", 1098, Hidden},
    {1, "mnuPopUpGeheZuKoord_0", 1289, Plain},
    {1, "mnuPopUpGeheZuKoord_1", 1289, Hidden},
    {0, "mnuPopUpKoordMap", 1098, Hidden},
    {1, "PopUpInsertKoord", 1294, Plain},
    {1, "PopUpEditKoord", 1295, Plain},
    {1, "PopUpDeleteKoord", 1296, Plain},
    {0, "mnuPopUpMapLayer", 1098, Hidden},
    {1, "mnuPopSelAllLayer", 1306, Plain},
    {1, "mnuPopSelNoneLayer", 1307, Plain},
    {0, "mnuPopUpStandort", 1098, Hidden},
    {1, "mnuPopUpRenameStandort", 1310, Plain},
    {1, "mnuPopUpNewStandort", 1309, Plain},
    {1, "mnuPopUpDeleteStandort", 1308, Plain},
    {0, "mnuPopUpAusstellung", 1098, Hidden},
    {1, "mnuPopUpChangeAusstellung_0", 1313, Plain},
    {1, "mnuPopUpChangeAusstellung_1", 1314, Plain},
    {1, "mnuPopUpChangeAusstellung_2", 1315, Plain},
    {1, "mnuPopUpChangeAusstellung_3", 1316, Plain},
    {0, "mnuPopUpMassnahme", 1098, Hidden},
    {1, "mnuPopUpChangeMassnahme_0", 1316, Plain},
    {1, "mnuPopUpChangeMassnahme_1", 1315, Plain},
    {0, "popupMnuGeoPic", 1098, Hidden},
    {1, "mnuDrawOrder_0", 1321, Plain},
    {1, "mnuDrawOrder_1", 1323, Plain},
    {1, "mnuDrawOrder_2", 1320, Plain},
    {1, "mnuDrawOrder_3", 1322, Plain},
};
// clang-format on

QString captionText(int number)
{
    // Zero is singled out because QString::number(0) would put "0" on mnuFont_0 and mnuAddNewASG.
    return number ? QString::number(number) : QString();
}

} // namespace

namespace {

// Writes a menu's own line first, then its entries one level deeper. Hidden and disabled actions
// are listed too, and the recursion ends at actions without a menu.
void dumpEntries(QString &out, const QList<QAction *> &actions, int depth)
{
    for (const QAction *a : actions) {
        // Two blanks per level come first. With the captions still as built, mnuFileExit at depth
        // 1 gives two blanks and then "mnuFileExit | 1004 | sichtbar | aktiv".
        out += QString(depth * 2, QLatin1Char(' ')) + a->objectName() + QStringLiteral(" | ") +
               (a->isSeparator() ? QStringLiteral("-") : a->text()) + QStringLiteral(" | ") +
               (a->isVisible() ? QStringLiteral("sichtbar") : QStringLiteral("verborgen")) +
               QStringLiteral(" | ") +
               (a->isEnabled() ? QStringLiteral("aktiv") : QStringLiteral("inaktiv"));
        out += QLatin1Char('\n');
        if (a->menu())
            dumpEntries(out, a->menu()->actions(), depth + 1);
    }
}

} // namespace

// Shows the state at the time of the call, including captions and visibility changed since the
// menus were built. The toolbar has to exist by then.
QString frmMain::menuDump() const
{
    QString out;
    dumpEntries(out, menuBar()->actions(), 0);
    out += QStringLiteral("myToolBar\n");
    dumpEntries(out, m_toolBar->actions(), 1);
    return out;
}

// Replaces the content of an existing file. When it returns false after the file was opened, the
// old content is already gone and the new text may be incomplete.
bool frmMain::writeMenuDump(const QString &path) const
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = menuDump().toUtf8();
    // The sizes are compared in bytes, since UTF-8 can need more bytes than the text has
    // characters. QFile buffers its output, so the flush brings a late write error into the
    // result; closing in the destructor would not report it.
    return f.write(bytes) == bytes.size() && f.flush();
}

// Keeps the open containers in parents: index 0 is the menu bar, index d the menu that takes rows
// of depth d. Each row yields one action, and the flags are applied to it in the same way for
// commands, separators and menus. A second call would add all entries again.
void frmMain::buildDesignMenus()
{
    // The menu (or the bar) that receives entries of each depth.
    QList<QWidget *> parents{menuBar()};
    const int count = int(sizeof(kTree) / sizeof(kTree[0]));
    for (int i = 0; i < count; ++i) {
        const Item &item = kTree[i];
        // Drops the menus deeper than this row. After mnuShowMagazin the list holds the bar,
        // mnuDateneingabe and mnuShowLeihverkehr; mnuBar0 at depth 1 cuts it to two, so the
        // separator lands in mnuDateneingabe. If the list had to grow here, the new slot would
        // hold a null pointer.
        parents.resize(item.depth + 1);
        QWidget *parent = parents.at(item.depth);
        // Looks one row ahead, with the bounds test first so that the last row does not read past
        // the table. mnuStammdaten is followed by a deeper row and becomes a submenu; mnuCAD is
        // not and becomes a command.
        const bool hasChildren = i + 1 < count && kTree[i + 1].depth > item.depth;
        const QString name = QString::fromLatin1(item.name);
        QAction *action = nullptr;
        // Tested before the depth, because the next branch makes a menu of every row at depth 0
        // that reaches it.
        if (item.flags & BarAction) {
            action = menuBar()->addAction(captionText(item.caption));
        } else if (hasChildren || item.depth == 0) {
            // Rows at depth 0 get a menu even without deeper rows. mnuAusgabe relies on this: it
            // has none in the table and is filled by buildOutputMenus.
            QMenu *menu = nullptr;
            // The bar is the parent only at depth 0. Above index 0 the list holds nothing but
            // QMenu objects, which is what the static casts rely on.
            if (auto *bar = qobject_cast<QMenuBar *>(parent))
                menu = bar->addMenu(captionText(item.caption));
            else
                menu = static_cast<QMenu *>(parent)->addMenu(captionText(item.caption));
            menu->setObjectName(name);
            menu->setToolTipsVisible(true);
            // This action stands for the menu in its parent. Hiding it removes the entry there,
            // while the QMenu itself can still be popped up at the mouse.
            action = menu->menuAction();
            parents.append(menu);
        } else {
            auto *menu = static_cast<QMenu *>(parent);
            // A separator is added without text, so the caption number in its row has no effect.
            action = (item.flags & Separator) ? menu->addSeparator()
                                              : menu->addAction(captionText(item.caption));
        }
        action->setObjectName(name);
        // Comes before setChecked, because a check mark takes effect only on a checkable action.
        // mnuIcad carries Checked alone and ends up both checkable and checked, while mnuAcad
        // starts unchecked.
        if (item.flags & (Checkable | Checked))
            action->setCheckable(true);
        if (item.flags & Checked)
            action->setChecked(true);
        if (item.flags & (Hidden | Never))
            action->setVisible(false);
        // Never and Hidden look the same once built; the recorded name is what tells them apart.
        if (item.flags & Never)
            m_neverShown.insert(name);
        // Unused does not hide the entry: mnuTransparenz stays visible inside its menu but cannot
        // be chosen.
        if (item.flags & (Disabled | Unused)) {
            action->setEnabled(false);
        }
        if (item.flags & Unused)
            action->setProperty("unused", true);
    }
    buildOutputMenus();
}

// "Ausgabe": eleven submenus mnuObjTo_0 .. _10, each holding one control
// array of output forms.
void frmMain::buildOutputMenus()
{
    // Row order fixes the submenu numbers: mnuExportFlaeche, the fourth row, sits in mnuObjTo_3.
    // The count in forms takes that many captions from the start of formCaptions and must not
    // exceed its six elements, so mnuAsgToList with 5 gets _0 to _4 with captions 1297 to 1318.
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
    // Asks for a QMenu because the menu's action carries the same name. The menu comes from the
    // kTree loop, so this method can run only after it.
    QMenu *output = findChild<QMenu *>(QStringLiteral("mnuAusgabe"));
    int index = 0;
    for (const auto &o : objects) {
        QMenu *sub = output->addMenu(QString::number(o.caption));
        sub->setObjectName(QStringLiteral("mnuObjTo_") + QString::number(index++));
        sub->menuAction()->setObjectName(sub->objectName());
        sub->setToolTipsVisible(true);
        for (int f = 0; f < o.forms; ++f) {
            QAction *a = sub->addAction(QString::number(formCaptions[f]));
            a->setObjectName(QString::fromLatin1(o.array) + QLatin1Char('_') + QString::number(f));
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
    // Set by the mnuILAusgeben row, which therefore has to stand before the rows of depth 1 that
    // go into it.
    QMenu *individual = nullptr;
    for (const auto &r : rest) {
        const QString name = QString::fromLatin1(r.name);
        // The submenu is recognised by its name, not by looking ahead as in buildDesignMenus, so a
        // new name in the table has to be entered here as well.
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
    }
}
