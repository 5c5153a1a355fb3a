// The coordinate list of the shown find spot, the centre point derived from
// its corners or outline, and the opening of the coordinate dialog.
#include "frmFndStelle.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "FindSpotCentre.h"
#include "FindSpotKoordList.h"
#include "frmFndStKoord.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QMouseEvent>
#include <QPalette>

namespace {

// Height in twips, converted to pixels by LVFndStKoord_MouseDown when a press enlarges the list.
constexpr int kKoordListEnlargedHeight = 2640;
const QColor kKoordListEnlargedBack(250, 250, 180);

} // namespace

// The one ? takes the FndStID. The column order matters beyond the headings set in
// KoordinatenFuellen: LVFndStKoord_MouseDown reads the kind from cell 1, and colourKoordRows reads
// X and Y from cells 2 and 3.
QString frmFndStelle::koordListSql()
{
    return QStringLiteral(
        "SELECT FndStKoordID, tbAuswahl.AuswahlKategorie, FndStKoordX, FndStKoordY, FndStKoordZ"
        " From tbFndStKoord, tbAuswahl WHERE FndStKoordArt = tbAuswahl.AuswahlID AND "
        "tbFndStKoord.FndStID = ? ORDER BY tbAuswahl.Sortierung, AuswahlKategorie, "
        "FndStKoordCount ");
}

void frmFndStelle::buildKoordList()
{
    FindSpotKoordList::watch(
        LVFndStKoord, this,
        {[this](Qt::MouseButton button, const QPoint &pos) { LVFndStKoord_MouseDown(button, pos); },
         [this] { LVFndStKoord_DblClick(); }});
}

void frmFndStelle::KoordinatenFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub KoordinatenFuellen()"));
    scope.step([&] {
        // With no current row and none being added, id is an empty FieldValue and the list keeps
        // what it shows. A record whose FndStID is still empty ends the same way.
        const FieldValue id = rs.isOpen() && onRowOrAdding(rs)
                                  ? rs.field(QStringLiteral("FndStID"))
                                  : FieldValue();
        if (Navigation::isEmptyValue(id))
            return;
        FindSpotKoordList::fill(LVFndStKoord, koordListSql(), Module1::nzLong(id),
                                {{"ID", 1}, {"Art", 900}, {"X", 1100}, {"Y", 1100},
                                 {"Höhe", 800}});
    });
}

void frmFndStelle::CheckMP(const QString &koordArt)
{
    // No error handling of its own: a failure belongs to the dialog's save
    // that called it.
    const qint32 f = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    if (FindSpotCentre::complete(f, koordArt, objectName()) == FindSpotCentre::Outcome::Stored)
        KoordinatenFuellen();
}

// koordListRightClick is left over from the press before, so this relies on LVFndStKoord_MouseDown
// having run first.
void frmFndStelle::LVFndStKoord_DblClick()
{
    if (FindSpotKoordList::mayOpen(LVFndStKoord, koordListRightClick))
        openKoordDialog();
}

void frmFndStelle::openKoordDialog()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub openKoordDialog()"));
    scope.step([&] {
        if (QTreeWidgetItem *item = LVFndStKoord->currentItem())
            FindSpotKoordList::openEntry(Module1::nzLong(rs.field(QStringLiteral("FndStID"))),
                                         item);
    });
}

// Enlarges and recolours the list, then selects the row under the pointer. Nothing here shrinks it
// again: koordListEnlarged stays set, and in the map code ImageAV_Click calls resetKoordList when
// it enlarges the map.
void frmFndStelle::LVFndStKoord_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    koordListRightClick = button == Qt::RightButton;
    // Every press enlarges the list in front of its neighbours.
    LVFndStKoord->raise();
    QRect r = LVFndStKoord->geometry();
    r.setHeight(Twips::toPixels(kKoordListEnlargedHeight));
    LVFndStKoord->setGeometry(r);
    QPalette back = LVFndStKoord->palette();
    back.setColor(QPalette::Base, kKoordListEnlargedBack);
    LVFndStKoord->setPalette(back);
    koordListEnlarged = true;
    QTreeWidgetItem *item = LVFndStKoord->selectRowAt(pos);
    if (!item)
        return;
    // A right click on a stored row draws every coordinate of that row's kind, not just the one
    // clicked, because zeichneKoord queries by kind. Outside the map view zeichneKoord returns at
    // once.
    if (koordListRightClick && !FindSpotKoordList::isNewEntryRow(item))
        zeichneKoord(item->text(1), false);
}
