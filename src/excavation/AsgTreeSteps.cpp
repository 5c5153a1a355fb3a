#include "AsgTreeSteps.h"

#include "AsgTree.h"
#include "core/DialogService.h"
#include "core/ErrPtnr.h"
#include "core/SedimoError.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/mHelper_print.h"
#include "reports/frmPrint.h"
#include "reports/mPrint.h"
#include "reports/mPrintTreeview.h"
#include "reports/modTreeViewContents.h"

#include <QPointer>
#include <QPrinter>
#include <QTreeWidget>

namespace AsgTreeSteps {

bool fillNode(const QObject *window, const QString &declaration, AsgTree &tree,
              QTreeWidgetItem *node, const char *unfilledTag,
              std::initializer_list<FillStep> steps)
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
        control->setProperty("Text", modTreeViewContents::getTreeViewText(
                                         tree, QStringLiteral("\t"), QStringLiteral("\r\n"),
                                         nullptr, false, true));
        return;
    }
    if (answer != MsgResult::No)
        return;
    if (checkPrinter && !mHelper::isPrinterInstalled())
        return;
    const QString remembered = mPrint::currentPrinterName();
    if (frmPrint::GetPrinter(true, false, false) < 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    mPrint::useCurrentPrinter(printer);
    mPrintTreeview::printTreeView(tree, printer, title,
                                  [](const QTreeWidgetItem *n) { return isPlaceholder(n); });
    if (!remembered.isEmpty())
        mPrint::selectPrinterByName(remembered);
    else
        mPrint::setCurrentPrinterName(remembered);
}

} // namespace AsgTreeSteps
