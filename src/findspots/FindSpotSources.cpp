#include "FindSpotSources.h"

#include "core/FieldValue.h"
#include "core/Module1_state.h"
#include "core/Navigation_context.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"

#include <QPoint>

namespace FindSpotSources {

QString sql(bool withoutCategory)
{
    return QStringLiteral("SELECT tbQuelle.QuelleID, tbQuelle.BezName, tbAuswahl.AuswahlKategorie "
                          "From tbQuelle ")
           + (withoutCategory
                  ? QStringLiteral("LEFT JOIN tbAuswahl ON tbAuswahl.AuswahlID = "
                                   "tbQuelle.QuellenkatID WHERE ")
                  : QStringLiteral(", tbAuswahl WHERE tbAuswahl.AuswahlID = "
                                   "tbQuelle.QuellenkatID AND "))
           + QStringLiteral("IsFndSt = 1 AND FndStID = ? ORDER BY tbQuelle.Sort1, "
                            "tbQuelle.Sort2, tbQuelle.Sort3, tbQuelle.BezName");
}

void fill(ListView *list, qint32 fndStID, bool withoutCategory)
{
    mHelper::ValueTable headers;
    headers.resize(0, 3, 0, 2);
    const char *const heads[3] = {"ID", "Quelle", "Kategorie"};
    const int widths[3] = {1, 1000, 1000};
    for (int c = 0; c < 3; ++c) {
        headers.at(c, 0) = FieldValue(QString::fromLatin1(heads[c]));
        headers.at(c, 1) = FieldValue(widths[c]);
    }
    Navigation::fillListWithRsOH(
        Navigation::executeSQL(sql(withoutCategory), QVariantList{fndStID}), list, headers, 0,
        QString(), false, true, false, 0, true, true);
    list->clearSelection();
    list->setCurrentItem(nullptr);
}

void mouseDown(ListView *list, const QPoint &pos)
{
    QTreeWidgetItem *item = list->itemAt(pos);
    list->setCurrentItem(item);
    if (!item)
        list->clearSelection();
    Navigation::LVThumb(list, float(pos.x()), float(pos.y()), false);
}

void openSelected(ListView *list)
{
    QTreeWidgetItem *item = list->currentItem();
    if (item && item->isSelected())
        Navigation::setGotoID(item->text(0));
    Module1::setQuellenForFndSt(true);
    Navigation::LoadNewDoc(11, true);
}

} // namespace FindSpotSources
