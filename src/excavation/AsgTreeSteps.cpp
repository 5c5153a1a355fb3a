/*
 * Fills the tree's nodes one level at a time from SQL and acts on clicks, double clicks and output
 * of the tree. A node's key starts with two letters for its kind and ends with its record id,
 * while the tag says how far it has been filled. fillByTag() chooses a filler by the tag, the
 * filler hands fillNode() statements with row callbacks, and new nodes other than finds get a
 * placeholder so that they can be filled in turn. showNodePopup() and openNode() read the same
 * keys, so a key's form has to change in all these places.
 */
#include "AsgTreeSteps.h"

#include "AsgTree.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/SedimoError.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/mHelper_print.h"
#include "reports/PrintRun.h"
#include "reports/PrintSurface.h"
#include "reports/frmPrint.h"
#include "reports/mPrintTreeview.h"
#include "reports/modTreeViewContents.h"

#include "FindsEntry.h"
#include "core/Navigation_context.h"
#include "core_ui/Module1_openwindows.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_status.h"
#include "core_ui/UiServices.h"
#include "sources/frmThumb.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTreeWidget>

namespace AsgTreeSteps {

bool fillNode(const QObject *window, const QString &declaration, AsgTree &tree,
              QTreeWidgetItem *node, const char *unfilledTag, std::initializer_list<FillStep> steps)
{
    // The tag is the guard against filling twice: a node whose tag is no longer the unfilled one
    // is left as it is, and the result is false.
    if (AsgTree::tag(node) != QLatin1String(unfilledTag))
        return false;
    ErrPtnr::Scope scope(window, declaration);
    // Its destructor calls dropSpare() however the function is left, so a placeholder that no row
    // took over does not remain as an empty child.
    const auto filled = tree.fillScope();
    scope.step([&] { tree.removeChildren(node); });
    for (const FillStep &step : steps) {
        scope.step([&] {
            Recordset r = AsgTree::query(step.sql);
            for (; !r.isEOF(); r.moveNext())
                step.add(r);
        });
        // The tag moves on after each step rather than once at the end. A trench goes from SN to
        // SF, FLF and FF, so the tag shows which list was read last.
        scope.step([&] { AsgTree::setTag(node, QLatin1String(step.tagAfter)); });
    }
    return true;
}

QString text(const Recordset &r, int index)
{
    // The index is the column's place in the statement's SELECT list, counted from 0, so the
    // column order in the statements and the indexes in the row callbacks must change together.
    return r.field(index).toString();
}

qint32 number(const Recordset &r, int index)
{
    return Module1::nzLong(r.field(index));
}

void addFeature(AsgTree &tree, QTreeWidgetItem *parent, const Recordset &r, qint32 &nr)
{
    // With nr at 2 and the record 57 the key is "BF 2 57". One feature can be assigned to several
    // areas and so have several nodes; the running number keeps their keys apart, and idOf() still
    // reads 57 from the end.
    QTreeWidgetItem *node = tree.add(parent, QStringLiteral("BF %1 %2").arg(nr).arg(number(r, 0)),
                                     QStringLiteral("Befund-Nr: ") + text(r, 1), 4,
                                     QColor(0, 128, 128), false, QStringLiteral("BLN"));
    tree.addPlaceholder(node, QStringLiteral("(BfnID)"));
    ++nr;
}

void addFindGroup(AsgTree &tree, QTreeWidgetItem *parent, const Recordset &r, qint32 &nr)
{
    QTreeWidgetItem *node = tree.add(parent, QStringLiteral("FG %1 %2").arg(nr).arg(number(r, 0)),
                                     QStringLiteral("Fund-Nr: ") + text(r, 1), 5, QColor(0, 0, 128),
                                     false, QStringLiteral("FG"));
    tree.addPlaceholder(node, QStringLiteral("(FundID)"));
    ++nr;
}

// The rows of a step as feature or find-group nodes under node.
std::function<void(const Recordset &)> featureRows(AsgTree &tree, QTreeWidgetItem *node, qint32 &nr)
{
    // The tree and the counter are held by reference, so the callback must not outlive them;
    // fillNode() uses it up within the call. The count goes on in the caller's variable from node
    // to node.
    return [&tree, node, &nr](const Recordset &r) { addFeature(tree, node, r, nr); };
}

std::function<void(const Recordset &)> findGroupRows(AsgTree &tree, QTreeWidgetItem *node,
                                                     qint32 &nr)
{
    return [&tree, node, &nr](const Recordset &r) { addFindGroup(tree, node, r, nr); };
}

void fillTrench(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                const NodeNumbers &numbers, const QString &featuresSql)
{
    const qint32 schnittID = AsgTree::key(node).mid(3).toInt();
    auto addArea = [&tree, node, &numbers](const Recordset &r) {
        const bool isArea = number(r, 2) == 1;
        QTreeWidgetItem *area = tree.add(
            node, QStringLiteral("FL %1 %2").arg(numbers.area).arg(number(r, 0)),
            (isArea ? Module1::ncFlaeche() : Module1::ncProfil()) + QLatin1Char(' ') + text(r, 1),
            isArea ? 2 : 3, QColor(192, 0, 0), false, QStringLiteral("FLN"));
        // The area window opens for the record's own kind, never one read
        // from the node's text.
        AsgTree::setRecordKind(area, isArea ? 1 : 2);
        tree.addPlaceholder(area, QStringLiteral("(FundID)"));
        ++numbers.area;
    };
    // Three lists in display order: areas and profiles, the features of the given statement, then
    // find groups of the trench. COALESCE makes a null reference count like 0, so the last list
    // takes only groups with neither feature nor area; the others belong below their feature or
    // area.
    fillNode(
        window, QStringLiteral("Public Sub fillChildTVNodeFlaeche(Node As Node)"), tree, node, "SN",
        {{QStringLiteral("SELECT TbFlaeche.FlaecheID, TbFlaeche.FlaecheNr, TbFlaeche.FlaecheArt "
                         "FROM TbFlaeche WHERE FlaecheSchnittNr = %1 ORDER BY "
                         "TbFlaeche.FlaecheArt, TbFlaeche.Sort1, TbFlaeche.Sort2, "
                         "TbFlaeche.Sort3, TbFlaeche.FlaecheNr ")
              .arg(schnittID),
          addArea, "SF"},
         {featuresSql, featureRows(tree, node, numbers.feature), "FLF"},
         {QStringLiteral(
              "SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
              "COALESCE(TbFundGrp.FndBfnNr, 0) = 0 AND COALESCE(TbFundGrp.FndFlaeche, 0) = 0 "
              "AND TbFundGrp.FndSchnitt = %1 ORDER BY Sort1, Sort2, Sort3, FndNr")
              .arg(schnittID),
          findGroupRows(tree, node, numbers.find), "FF"}});
}

void fillExcavation(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                    const NodeNumbers &numbers)
{
    // Checked here as well as in fillNode(), because the counters must not go back to 0 for a node
    // that is not filled now: later keys would repeat numbers already in use.
    if (AsgTree::tag(node) != QLatin1String("ZN"))
        return;
    numbers.feature = 0;
    numbers.area = 0;
    numbers.find = 0;
    const qint32 asgID = AsgTree::key(node).mid(3).toInt();
    auto addTrench = [&tree, node](const Recordset &r) {
        QTreeWidgetItem *trench = tree.add(node, QStringLiteral("SC %1").arg(number(r, 0)),
                                           Module1::ncSchnitt() + QLatin1Char(' ') + text(r, 1), 1,
                                           QColor(0, 0, 100), true, QStringLiteral("SN"));
        tree.addPlaceholder(trench, QStringLiteral("(FlaecheID)"));
    };
    // Each step leaves the tag at ZN, so unlike the other nodes an excavation is emptied and read
    // again on each call, with the counters starting from 0. Features are listed here only when
    // assigned to no trench, and find groups only when they have no feature, area or trench.
    fillNode(
        window, QStringLiteral("Public Sub fillAsgTV(Node As Node)"), tree, node, "ZN",
        {{QStringLiteral("SELECT TbSchnitt.SchnittID, TbSchnitt.SchnittNr FROM TbSchnitt WHERE  "
                         "TbSchnitt.SchnittAsgNr = %1 ORDER BY TbSchnitt.Sort1, TbSchnitt.Sort2, "
                         "TbSchnitt.Sort3, TbSchnitt.SchnittNr ")
              .arg(asgID),
          addTrench, "ZN"},
         {QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbBefund WHERE "
                         "tbBefund.BfnAsgNr = %1 AND NOT EXISTS (SELECT tbSchnittZuordnung.BfnID "
                         "FROM tbSchnittZuordnung WHERE tbSchnittZuordnung.BfnID = "
                         "tbBefund.BfnID) ORDER BY tbBefund.Sort1, tbBefund.Sort2, "
                         "tbBefund.Sort3, tbBefund.BfnNr")
              .arg(asgID),
          featureRows(tree, node, numbers.feature), "ZN"},
         {QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                         "COALESCE(TbFundGrp.FndBfnNr, 0) = 0 AND COALESCE(TbFundGrp.FndFlaeche, "
                         "0) = 0 AND TbFundGrp.FndAsgNr = %1 AND COALESCE(TbFundGrp.FndSchnitt, "
                         "0) = 0 ORDER BY Sort1, Sort2, Sort3, FndNr")
              .arg(asgID),
          findGroupRows(tree, node, numbers.find), "ZN"}});
}

QString trenchFeaturesInNoAreaSql(qint32 schnittID)
{
    // The inner query looks for an area of the feature in any trench, so a feature of this trench
    // whose only area lies in another one is left out too. The columns are id and number, as
    // addFeature() expects.
    return QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbSchnittZuordnung, tbBefund "
                          "WHERE tbSchnittZuordnung.SchnittID = %1 AND tbSchnittZuordnung.BfnID = "
                          "tbBefund.BfnID AND NOT EXISTS (SELECT tbFlaechenZuordnung.BfnID FROM "
                          "tbFlaechenZuordnung WHERE tbFlaechenZuordnung.BfnID = tbBefund.BfnID) "
                          "ORDER BY tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr")
        .arg(schnittID);
}

void fillArea(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
              const NodeNumbers &numbers)
{
    // idOf() is needed since an area key carries a running number: "FL 4 31" gives 31, while
    // reading from position 3 would give "4 31", which is no number, and so 0.
    const qint32 flaecheID = AsgTree::idOf(node);
    fillNode(window, QStringLiteral("Public Sub fillChildTVNodeBefund(Node As Node)"), tree, node,
             "FLN",
             {{QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbFlaechenZuordnung, "
                              "tbBefund WHERE tbFlaechenZuordnung.FlaecheID = %1 AND "
                              "tbBefund.BfnID = tbFlaechenZuordnung.BfnID ORDER BY "
                              "tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr")
                   .arg(flaecheID),
               featureRows(tree, node, numbers.feature), "FLF"},
              {QStringLiteral(
                   "SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                   "COALESCE(TbFundGrp.FndBfnNr, 0) = 0 AND %1 = tbFundGrp.FndFlaeche ORDER BY "
                   "Sort1, Sort2, Sort3, FndNr")
                   .arg(flaecheID),
               findGroupRows(tree, node, numbers.find), "FF"}});
}

void fillFeature(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                 const NodeNumbers &numbers)
{
    // Under an area a feature lists its find groups of that area; under a
    // trench or an excavation those recorded in no area.
    QTreeWidgetItem *parent = node->parent();
    const bool underArea = parent && AsgTree::key(parent).startsWith(QLatin1String("FL "));
    // Under the area "FL 4 31" the second number is 31. Otherwise it is 0, which through COALESCE
    // also matches a null area.
    fillNode(window, QStringLiteral("Public Sub fillChildTVNodeFund(Node As Node)"), tree, node,
             "BLN",
             {{QStringLiteral(
                   "SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                   "TbFundGrp.FndBfnNr = %1 AND %2 = COALESCE(tbFundGrp.FndFlaeche, 0) ORDER BY "
                   "Sort1, Sort2, Sort3, FndNr")
                   .arg(AsgTree::idOf(node))
                   .arg(underArea ? AsgTree::idOf(parent) : 0),
               findGroupRows(tree, node, numbers.find), "FF"}});
}

void fillFindGroup(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                   const NodeNumbers &numbers)
{
    // A find is a leaf and gets no placeholder. Material 110 gives the key "k 110" and image 7;
    // 200 has no entry there and gives 5.
    auto addFind = [&tree, node, &numbers](const Recordset &r) {
        // A material class without a picture of its own shows the find
        // group's picture.
        tree.add(node, QStringLiteral("FN %1 %2").arg(numbers.find).arg(number(r, 0)),
                 QStringLiteral("Fund: ") + text(r, 1),
                 AsgTree::imageOfKey(QStringLiteral("k ") + text(r, 2)), QColor(200, 10, 10), false,
                 QStringLiteral("FN"));
        ++numbers.find;
    };
    fillNode(window, QStringLiteral("Public Sub fillChildTVNodeEFund(Node As Node)"), tree, node,
             "FG",
             // A find whose material names no entry (a sub-material 0) is
             // still a find of the group: the materials only order the list.
             {{QStringLiteral(
                   "SELECT tbEFund.FndID, tbEFund.FndNr, tbEFund.FndMaterial FROM "
                   "tbEFund LEFT JOIN tbAuswahl a ON a.AuswahlID = "
                   "tbEFund.FndMaterialHaupt LEFT JOIN tbAuswahl b ON b.AuswahlID = "
                   "tbEFund.FndMaterialUnter WHERE tbEFund.FndGrpNr = %1 ORDER BY "
                   "tbEFund.FndMaterial, Nz(a.AuswahlKategorie, ''), Nz(b.AuswahlKategorie, ''), "
                   "tbEFund.Sort1, tbEFund.Sort2, tbEFund.Sort3, tbEFund.FndNr ")
                   .arg(AsgTree::idOf(node)),
               addFind, "FF"}});
}

void fillByTag(const TreeFillers &fillers, QTreeWidgetItem *node)
{
    const QString tag = AsgTree::tag(node);
    // The tag does not always tell the kind: FLF is set on trenches as well as areas, and FF on
    // several kinds once they are filled. The filler's own tag check turns such a node away, as
    // fillArea() accepts only FLN and fillFindGroup() only FG.
    if (tag == QLatin1String("SN") || tag == QLatin1String("SF"))
        fillers.trench(node);
    else if (tag == QLatin1String("ZN"))
        fillers.excavation(node);
    else if (tag == QLatin1String("FLN") || tag == QLatin1String("FLF"))
        fillers.area(node);
    else if (tag == QLatin1String("BLN"))
        fillers.feature(node);
    else
        fillers.findGroup(node);
}

bool routeTreeMouse(QEvent *event, const std::function<void(Qt::MouseButton, QPoint)> &down,
                    const std::function<void(Qt::MouseButton, QPoint)> &up,
                    const std::function<void()> &dblClick)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *me = static_cast<QMouseEvent *>(event);
        // Qt sends a double click in place of the second press, so down is called for it as well,
        // and before dblClick.
        down(me->button(), me->position().toPoint());
        if (event->type() == QEvent::MouseButtonDblClick && me->button() == Qt::LeftButton)
            dblClick();
        return me->button() == Qt::RightButton;
    }
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        up(me->button(), me->position().toPoint());
        return me->button() == Qt::RightButton;
    }
    case QEvent::ContextMenu:
        // As an event filter's result, true keeps the widget from handling the event; right-button
        // events and this one are thus left to the callbacks.
        return true;
    default:
        return false;
    }
}

void showNodePopup(const QTreeWidgetItem *node, PopupKinds kinds)
{
    // A null node or a placeholder gives an empty key, which matches no kind, so nothing is shown.
    // Only trench, area and excavation depend on kinds; features, find groups and finds are shown
    // regardless.
    const QString kind = AsgTree::key(node).left(2);
    const qint32 id = AsgTree::idOf(node);
    if (kind == QLatin1String("SC")) {
        if (kinds.trench)
            frmThumb::showSchnittBeschreibung(id, true, QString());
    } else if (kind == QLatin1String("FL")) {
        if (kinds.area)
            frmThumb::showFlaecheBeschreibung(id, true, QString());
    } else if (kind == QLatin1String("BF")) {
        frmThumb::showBefundBeschreibung(id, false, true, QString());
    } else if (kind == QLatin1String("FG")) {
        frmThumb::showFundBeschreibung(id, true, QString());
    } else if (kind == QLatin1String("FN")) {
        frmThumb::showEinzelFundBeschreibung(id, false, true, QString());
    } else if (kind == QLatin1String("ST") && kinds.excavation) {
        frmThumb::showMassnahmeBeschreibung(AsgTree::key(node).mid(3).toInt(), QString());
    }
}

void treeMouseUp(QObject *window, Qt::MouseButton button, bool mayAdd, bool &expandPermit)
{
    if (button != Qt::RightButton || !mayAdd) {
        expandPermit = false;
        return;
    }
    // Set before the menu is looked up, so the permit holds even when the menu is missing.
    expandPermit = true;
    ErrPtnr::Scope scope(window, QStringLiteral("Private Sub TVAsg_MouseUp()"));
    scope.step([&] {
        auto *menu =
            qobject_cast<QMenu *>(Navigation::mainWindowChild(QStringLiteral("mnuPopUpNewASG")));
        if (!menu)
            return;
        auto *entry =
            qobject_cast<QAction *>(Navigation::mainWindowChild(QStringLiteral("mnuAddNewASG")));
        menu->setDefaultAction(entry);
        UiServices::popupMenu(menu);
    });
}

void treeDblClick(QObject *window, QTreeWidget *tree,
                  const std::function<void(qint32 asgID)> &makeCurrent)
{
    ErrPtnr::Scope scope(window, QStringLiteral("Private Sub TVAsg_DblClick()"));
    scope.step([] { frmThumb::unload(); });
    QTreeWidgetItem *node = tree->currentItem();
    if (node) {
        bool opened = false;
        scope.step([&] {
            // The climb to the root works from any depth. It comes before openNode(), which reads
            // the current excavation from Navigation rather than from the node.
            const QTreeWidgetItem *root = node;
            while (root->parent())
                root = root->parent();
            makeCurrent(AsgTree::key(root).mid(3).toInt());
            Navigation::enableMainToolbar(true);
        });
        scope.step([&] { opened = openNode(node); });
        if (opened) {
            scope.step([] {
                Navigation::enableMainToolbar(true);
                Navigation::setMainMenuEnabled("mnuAusgabe", true);
            });
        }
    }
    scope.step([] { frmThumb::unload(); });
}

bool openNode(const QTreeWidgetItem *node)
{
    const QString key = AsgTree::key(node);
    const QString kind = key.left(2);
    const qint32 id = AsgTree::idOf(node);
    const qint32 asgID = Navigation::aktAsgID();
    if (kind == QLatin1String("ST")) {
        Module1::closeOpenWindows(true);
        // The window is reached by method name: geheZu must be invokable and take a qint32, or
        // invokeMethod() only returns false and the window stays where it opened. A window that
        // did not load gives a null QPointer and is skipped.
        if (QPointer<QWidget> w = Navigation::LoadNewDoc(4, true))
            QMetaObject::invokeMethod(w, "geheZu", Q_ARG(qint32, asgID));
    } else if (kind == QLatin1String("SC")) {
        // Here the target is handed to Navigation before the window is loaded, the reverse of the
        // kinds that call a method on the loaded window.
        Navigation::setGotoAsg(asgID, false, key.mid(3).toInt());
        Navigation::LoadNewDoc(27, true);
    } else if (kind == QLatin1String("FL")) {
        // The area window opens for the record's stored kind.
        Navigation::setGotoFlaeche(AsgTree::key(node->parent()).mid(3).toInt(),
                                   AsgTree::recordKind(node), false, id);
        Navigation::LoadNewDoc(28, true);
    } else if (kind == QLatin1String("BF")) {
        Navigation::setMainMenuEnabled("mnuAusgabe", true);
        if (QPointer<QWidget> w = Navigation::LoadNewDoc(3))
            QMetaObject::invokeMethod(w, "GotoBefund", Q_ARG(qint32, id));
    } else if (kind == QLatin1String("FG") || kind == QLatin1String("FN")) {
        Navigation::setMainMenuEnabled("mnuAusgabe", true);
        // The id comes from different tables, the single find for FN and the find group for FG, so
        // the flag has to go with it.
        FindsEntry::gotoFund(id, kind == QLatin1String("FN"), false);
    } else {
        // Also the way out for a placeholder, whose key is empty; treeDblClick() then skips the
        // step that switches on the output menu.
        return false;
    }
    return true;
}

bool isPlaceholder(const QTreeWidgetItem *node)
{
    // The same test as in AsgTree::removeChildren(), so both must change together. A null node
    // passes as a placeholder too.
    return AsgTree::key(node).isEmpty() && AsgTree::image(node) == 0;
}

void textOrPrint(QObject *owner, const QTreeWidget *tree, const QString &title, bool checkPrinter)
{
    // Yes writes the tree as text into a new document, No prints it, and any other answer ends
    // without output.
    const int answer = DialogService::msgBox(
        QStringLiteral("Soll die Datei als Text ausgegeben werden, dann wählen Sie bitte "
                       "Ja.\r\nFür die Druckausgabe wählen Sie bitte Nein"),
        MsgStyle::YesNo | MsgStyle::Question, QStringLiteral("Textausgabe oder Druck"), owner);
    if (answer == MsgResult::Yes) {
        // An empty tree gives no document at all.
        if (tree->topLevelItemCount() == 0)
            return;
        QPointer<QWidget> doc = Navigation::LoadNewDoc(16, false);
        if (!doc)
            return;
        QObject *control = doc->findChild<QObject *>(QStringLiteral("rtfTextControl"));
        // Unlike a window that did not load, a loaded one without the control is reported as an
        // error.
        if (!control)
            throw SedimoError::objectNotSet(owner ? owner->objectName() : QString());
        control->setProperty(
            "Text", modTreeViewContents::getTreeViewText(
                        tree, QStringLiteral("\t"), QStringLiteral("\r\n"), nullptr, false, true));
        return;
    }
    if (answer != MsgResult::No)
        return;
    if (checkPrinter && !mHelper::isPrinterInstalled())
        return;
    PrintRun run;
    if (!run.ask([] { return frmPrint::GetPrinter(true, false, false); }))
        return;
    // The tree is laid out in twips, in the printer's own font.
    PrintSurface &surface = run.open(title);
    // Unit and font are set before the drawing call, because printTreeView() is given the surface
    // but no measures of its own. An inch has 1440 twips.
    surface.setScaleMode(PrintSurface::Twips);
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(10);
    surface.setFontBold(false);
    mPrintTreeview::printTreeView(*tree, surface, title,
                                  [](const QTreeWidgetItem *n) { return isPlaceholder(n); });
    run.end();
}

} // namespace AsgTreeSteps
