// The coordinate list of the city register: the shown find spot's points by
// kind with the "neu..." row, its centre point completed after the
// coordinate dialog saved a point, and the list's mouse handling.
#include "frmFndStelleZr.h"

#include "FindSpotCentre.h"
#include "FindSpotKoordList.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core_ui/ListView.h"

#include <QPalette>
#include <QTreeWidgetItem>

namespace {

// The list pressed stands out until the register's frame is pressed.
const QColor kZrKoordListHighlight(250, 250, 180);

} // namespace

QString frmFndStelleZr::koordListSql()
{
    // A point whose kind has no lookup entry is listed with an empty kind,
    // so that it can be seen and deleted.
    return QStringLiteral(
        "SELECT FndStKoordID, tbAuswahl.AuswahlKategorie, FndStKoordX, FndStKoordY"
        " FROM tbFndStKoord LEFT JOIN tbAuswahl ON FndStKoordArt = tbAuswahl.AuswahlID"
        " WHERE tbFndStKoord.FndStID = ?"
        " ORDER BY tbAuswahl.Sortierung, AuswahlKategorie, FndStKoordCount ");
}

void frmFndStelleZr::wireKoordList()
{
    FindSpotKoordList::watch(
        LVFndStKoord, this,
        {[this](Qt::MouseButton button, const QPoint &pos) { LVFndStKoord_MouseDown(button, pos); },
         [this] { LVFndStKoord_DblClick(); }});
}

void frmFndStelleZr::KoordinatenFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub KoordinatenFuellen()"));
    scope.step([&] {
        const bool onRow = rs.isOpen() && !rs.isBOF() && !rs.isEOF();
        const FieldValue id = onRow ? rs.field(QStringLiteral("FndStID")) : FieldValue();
        // Without a find spot the list keeps what it shows.
        if (Navigation::isEmptyValue(id))
            return;
        FindSpotKoordList::fill(LVFndStKoord, koordListSql(), Module1::nzLong(id),
                                {{"ID", 1}, {"Art", 900}, {"X", 1100}, {"Y", 1100}});
        // This list shows its points first and offers a new one after them.
        if (LVFndStKoord->topLevelItemCount() > 1)
            LVFndStKoord->addTopLevelItem(LVFndStKoord->takeTopLevelItem(0));
    });
}

void frmFndStelleZr::CheckMP(const QString &koordArt)
{
    // No error handling of its own: a failure belongs to the dialog's save
    // that called it.
    const qint32 f = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    const FindSpotCentre::Outcome done = FindSpotCentre::complete(f, koordArt, objectName());
    // A refused centre point leaves the list as stored, refilled all the
    // same.
    if (done == FindSpotCentre::Outcome::Stored || done == FindSpotCentre::Outcome::Refused)
        KoordinatenFuellen();
}

void frmFndStelleZr::LVFndStKoord_DblClick()
{
    if (FindSpotKoordList::mayOpen(LVFndStKoord, koordListRightButton))
        openKoordEntry();
}

void frmFndStelleZr::openKoordEntry()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub openKoordEntry()"));
    // The dialog's save completes the centre point and refreshes the map's
    // points, which fills this list again.
    scope.step([&] {
        if (QTreeWidgetItem *item = LVFndStKoord->currentItem())
            FindSpotKoordList::openEntry(Module1::nzLong(rs.field(QStringLiteral("FndStID"))),
                                         item);
    });
}

void frmFndStelleZr::LVFndStKoord_MouseDown(Qt::MouseButton button, const QPoint &pos)
{
    koordListRightButton = button == Qt::RightButton;
    QPalette back = LVFndStKoord->palette();
    back.setColor(QPalette::Base, kZrKoordListHighlight);
    LVFndStKoord->setPalette(back);
    koordListHighlighted = true;
    QTreeWidgetItem *item = LVFndStKoord->selectRowAt(pos);
    if (!item)
        return;
    if (koordListRightButton && !FindSpotKoordList::isNewEntryRow(item))
        zeichneKoord(item->text(1), false, 0);
}
