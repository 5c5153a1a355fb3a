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

#include <QPointer>
#include <QTreeWidget>

namespace AsgTreeSteps {

bool fillNode(const QObject *window, const QString &declaration, AsgTree &tree,
              QTreeWidgetItem *node, const char *unfilledTag, std::initializer_list<FillStep> steps)
{
    if (AsgTree::tag(node) != QLatin1String(unfilledTag))
        return false;
    ErrPtnr::Scope scope(window, declaration);
    const auto filled = tree.fillScope();
    scope.step([&] { tree.removeChildren(node); });
    for (const FillStep &step : steps) {
        scope.step([&] {
            Recordset r = AsgTree::query(step.sql);
            for (; !r.isEOF(); r.moveNext())
                step.add(r);
        });
        scope.step([&] { AsgTree::setTag(node, QLatin1String(step.tagAfter)); });
    }
    return true;
}

QString text(const Recordset &r, int index)
{
    return r.field(index).toString();
}

qint32 number(const Recordset &r, int index)
{
    return Module1::nzLong(r.field(index));
}

void addFeature(AsgTree &tree, QTreeWidgetItem *parent, const Recordset &r, qint32 &nr)
{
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
    fillNode(
        window, QStringLiteral("Public Sub fillChildTVNodeFlaeche(Node As Node)"), tree, node, "SN",
        {{QStringLiteral("SELECT TbFlaeche.FlaecheID, TbFlaeche.FlaecheNr, TbFlaeche.FlaecheArt "
                         "FROM TbFlaeche WHERE FlaecheSchnittNr = %1 ORDER BY "
                         "TbFlaeche.FlaecheArt, TbFlaeche.Sort1, TbFlaeche.Sort2, "
                         "TbFlaeche.Sort3, TbFlaeche.FlaecheNr ")
              .arg(schnittID),
          addArea, "SF"},
         {featuresSql,
          [&tree, node, &numbers](const Recordset &r) {
              addFeature(tree, node, r, numbers.feature);
          },
          "FLF"},
         {QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                         "TbFundGrp.FndBfnNr = 0 AND TbFundGrp.FndFlaeche = 0 AND "
                         "TbFundGrp.FndSchnitt = %1 ORDER BY Sort1, Sort2, Sort3, FndNr")
              .arg(schnittID),
          [&tree, node, &numbers](const Recordset &r) {
              addFindGroup(tree, node, r, numbers.find);
          },
          "FF"}});
}

void fillArea(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
              const NodeNumbers &numbers)
{
    const qint32 flaecheID = AsgTree::idOf(node);
    fillNode(window, QStringLiteral("Public Sub fillChildTVNodeBefund(Node As Node)"), tree, node,
             "FLN",
             {{QStringLiteral("SELECT tbBefund.BfnID, tbBefund.BfnNr FROM tbFlaechenZuordnung, "
                              "tbBefund WHERE tbFlaechenZuordnung.FlaecheID = %1 AND "
                              "tbBefund.BfnID = tbFlaechenZuordnung.BfnID ORDER BY "
                              "tbBefund.Sort1, tbBefund.Sort2, tbBefund.Sort3, tbBefund.BfnNr")
                   .arg(flaecheID),
               [&tree, node, &numbers](const Recordset &r) {
                   addFeature(tree, node, r, numbers.feature);
               },
               "FLF"},
              {QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                              "TbFundGrp.FndBfnNr = 0 AND %1 = tbFundGrp.FndFlaeche ORDER BY "
                              "Sort1, Sort2, Sort3, FndNr")
                   .arg(flaecheID),
               [&tree, node, &numbers](const Recordset &r) {
                   addFindGroup(tree, node, r, numbers.find);
               },
               "FF"}});
}

void fillFeature(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                 const NodeNumbers &numbers)
{
    // Under an area a feature lists its find groups of that area; under a
    // trench or an excavation those recorded in no area.
    QTreeWidgetItem *parent = node->parent();
    const bool underArea = parent && AsgTree::key(parent).startsWith(QLatin1String("FL "));
    fillNode(window, QStringLiteral("Public Sub fillChildTVNodeFund(Node As Node)"), tree, node,
             "BLN",
             {{QStringLiteral("SELECT TbFundGrp.FndGrpID, TbFundGrp.FndNr FROM TbFundGrp WHERE "
                              "TbFundGrp.FndBfnNr = %1 AND %2 = tbFundGrp.FndFlaeche ORDER BY "
                              "Sort1, Sort2, Sort3, FndNr")
                   .arg(AsgTree::idOf(node))
                   .arg(underArea ? AsgTree::idOf(parent) : 0),
               [&tree, node, &numbers](const Recordset &r) {
                   addFindGroup(tree, node, r, numbers.find);
               },
               "FF"}});
}

void fillFindGroup(const QObject *window, AsgTree &tree, QTreeWidgetItem *node,
                   const NodeNumbers &numbers)
{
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
             {{QStringLiteral("SELECT tbEFund.FndID, tbEFund.FndNr, FndMaterial FROM tbEFund, "
                              "tbAuswahl a, tbAuswahl b WHERE tbEFund.FndGrpNr = %1 AND "
                              "a.AuswahlID = FndMaterialHaupt AND b.AuswahlID = FndMaterialUnter "
                              "ORDER BY FndMaterial, a.AuswahlKategorie, b.AuswahlKategorie, "
                              "Sort1, Sort2, Sort3, FndNr ")
                   .arg(AsgTree::idOf(node)),
               addFind, "FF"}});
}

bool isPlaceholder(const QTreeWidgetItem *node)
{
    return AsgTree::key(node).isEmpty() && AsgTree::image(node) == 0;
}

void textOrPrint(QObject *owner, const QTreeWidget *tree, const QString &title, bool checkPrinter)
{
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
    surface.setScaleMode(PrintSurface::Twips);
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(10);
    surface.setFontBold(false);
    mPrintTreeview::printTreeView(*tree, surface, title,
                                  [](const QTreeWidgetItem *n) { return isPlaceholder(n); });
    run.end();
}

} // namespace AsgTreeSteps
