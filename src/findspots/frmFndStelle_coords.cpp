// The coordinate list of the shown find spot, the centre point derived from
// its corners or outline, and the opening of the coordinate dialog.
#include "frmFndStelle.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Module1_connection.h"
#include "core/SedimoError.h"
#include "core/Navigation_context.h"
#include "core/Navigation_values.h"
#include "core/db/Connection.h"
#include "core/db/Module1_rights.h"
#include "core/db/Navigation_sql.h"
#include "core/mHelper.h"
#include "core_ui/EventForwarder.h"
#include "core_ui/ListView.h"
#include "core_ui/Navigation_lists.h"
#include "core_ui/Navigation_listtips.h"
#include "core_ui/Navigation_opener.h"
#include "core_ui/Twips.h"
#include "frmFndStKoord.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidgetItem>
#include <QMouseEvent>
#include <QPalette>

namespace {

constexpr qint32 kKoordRight = 21;
constexpr qint16 kKoordDialogDocument = 20;
constexpr int kKoordListEnlargedHeight = 2640;
const QColor kKoordListEnlargedBack(250, 250, 180);

// The two corner kinds of a rectangle; the system treats them alike.
constexpr qint32 kCornerKindA = 1595220598;
constexpr qint32 kCornerKindB = -1808801175;

bool isKoordNewEntryRow(const QTreeWidgetItem *item)
{
    return item->text(0).contains(QStringLiteral("neu"));
}

} // namespace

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
    auto *events = new EventForwarder(
        this, [this](QObject *w, QEvent *e) { return koordListEvent(w, e); },
        EventForwarder::Events::InputOnly);
    LVFndStKoord->viewport()->installEventFilter(events);
    // The tooltip follows the mouse without a button held.
    LVFndStKoord->viewport()->setMouseTracking(true);
}

bool frmFndStelle::koordListEvent(QObject *watched, QEvent *event)
{
    Q_UNUSED(watched)
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        LVFndStKoord_MouseDown(mouse->button(), mouse->position().toPoint());
        // The press has chosen the row; the view must not choose again.
        return true;
    }
    case QEvent::MouseButtonDblClick:
        LVFndStKoord_DblClick();
        return true;
    case QEvent::MouseMove:
        LVFndStKoord_MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    default:
        return false;
    }
}

void frmFndStelle::KoordinatenFuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub KoordinatenFuellen()"));
    scope.step([&] {
        const FieldValue id = rs.isOpen() && onRowOrAdding(rs)
                                  ? rs.field(QStringLiteral("FndStID"))
                                  : FieldValue();
        if (Navigation::isEmptyValue(id))
            return;
        mHelper::ValueTable headers;
        headers.resize(0, 5, 0, 2);
        const char *const heads[5] = {"ID", "Art", "X", "Y", "Höhe"};
        const int widths[5] = {1, 900, 1100, 1100, 800};
        for (int c = 0; c < 5; ++c) {
            headers.at(c, 0) = FieldValue(QString::fromUtf8(heads[c]));
            headers.at(c, 1) = FieldValue(widths[c]);
        }
        Navigation::fillListWithRsOH(
            Navigation::executeSQL(koordListSql(), QVariantList{Module1::nzLong(id)}),
            LVFndStKoord, headers, 0, QStringLiteral("neu..."), false, true, false, 0, true,
            true);
        // The designed widths hold short numbers only: a column grows to its
        // longest value (a seven-digit easting) and its caption at this
        // platform's font, as captions do; the list scrolls sideways then.
        const int pad =
            2 * (LVFndStKoord->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                                    LVFndStKoord) + 1) + 4;
        for (int c = 1; c < LVFndStKoord->columnCount(); ++c) {
            int need = LVFndStKoord->header()->sectionSizeHint(c);
            for (int i = 0; i < LVFndStKoord->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = LVFndStKoord->topLevelItem(i);
                need = qMax(need, QFontMetrics(item->font(c)).horizontalAdvance(item->text(c)) +
                                      pad);
            }
            if (LVFndStKoord->columnWidth(c) < need)
                LVFndStKoord->setColumnWidth(c, need);
        }
    });
    scope.step([&] {
        if (LVFndStKoord->topLevelItemCount() > 0) {
            LVFndStKoord->clearSelection();
            LVFndStKoord->setCurrentItem(nullptr);
        }
    });
}

void frmFndStelle::CheckMP(const QString &koordArt)
{
    // No error handling of its own: a failure belongs to the dialog's save
    // that called it.
    const qint32 f = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
    const QString select = QStringLiteral(
        "SELECT tbFndStKoord.FndStKoordX, tbFndStKoord.FndStKoordY FROM tbFndStKoord WHERE ");
    auto rows = [&](const QString &where, const QVariantList &binds) {
        Recordset r = Navigation::executeSQL(select + where, binds);
        if (!r.isOpen())
            throw SedimoError::objectNotSet(objectName());
        return r;
    };
    Recordset centre = rows(QStringLiteral("FndStKoordArt = ? AND tbFndStKoord.FndStID = ?"),
                            {frmFndStKoord::KindCentre, f});
    const bool hasCentre = !centre.isEOF();
    centre.close();
    if (hasCentre)
        return;
    // Only the corner kinds count as corners, and only with "Ecke" as
    // written: every other kind text means the outline.
    Recordset points =
        koordArt.contains(QStringLiteral("Ecke"))
            ? rows(QStringLiteral("(FndStKoordArt = ? OR FndStKoordArt = ?) AND "
                                  "tbFndStKoord.FndStID = ?"),
                   {kCornerKindB, kCornerKindA, f})
            : rows(QStringLiteral("FndStKoordArt = ? AND tbFndStKoord.FndStID = ?"),
                   {frmFndStKoord::KindOutline, f});
    double sumX = 0, sumY = 0;
    qint64 n = 0;
    for (; !points.isEOF(); points.moveNext(), ++n) {
        sumX += points.field(0).toDouble();
        sumY += points.field(1).toDouble();
    }
    points.close();
    if (n < 2)
        return;
    // The mean of the vertices, not the area centroid; as the decimal text
    // of 15 significant digits the point has always been written with.
    const double x = QString::number(sumX / double(n), 'g', 15).toDouble();
    const double y = QString::number(sumY / double(n), 'g', 15).toDouble();
    {
        // The centre point and its map point are stored together, with one
        // wait for the disk.
        Transaction tx(*Module1::dbConnection());
        if (Navigation::UpdateSQL(
                QStringLiteral("INSERT INTO tbFndStKoord(FndStID, FndStKoordX, FndStKoordY, "
                               "FndStKoordArt) VALUES(?, ?, ?, ?)"),
                QVariantList{f, x, y, frmFndStKoord::KindCentre})
            != Navigation::UpdateResult::Done)
            return;
        // The derived centre places the find spot on the map as a typed one
        // does.
        frmFndStKoord::placeCentrePoint(f, x, y);
        tx.commit();
    }
    KoordinatenFuellen();
}

void frmFndStelle::LVFndStKoord_DblClick()
{
    if (!Module1::getUserRight(kKoordRight) || koordListRightClick)
        return;
    QTreeWidgetItem *item = LVFndStKoord->currentItem();
    if (item && item->isSelected())
        openKoordDialog();
}

void frmFndStelle::openKoordDialog()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub openKoordDialog()"));
    scope.step([&] {
        QTreeWidgetItem *item = LVFndStKoord->currentItem();
        if (!item)
            return;
        const qint32 f = Module1::nzLong(rs.field(QStringLiteral("FndStID")));
        if (isKoordNewEntryRow(item)) {
            Navigation::setGotoSub(f, 0, 0);
            frmFndStKoord::setGoOn(true);
        } else {
            Navigation::setGotoSub(f, item->text(0).toInt(), 0);
            frmFndStKoord::setGoOn(false);
        }
        Navigation::LoadNewDoc(kKoordDialogDocument);
    });
}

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
    if (koordListRightClick && !isKoordNewEntryRow(item))
        zeichneKoord(item->text(1), false);
}

void frmFndStelle::LVFndStKoord_MouseMove(const QPoint &pos)
{
    Navigation::LVAutoTool(
        LVFndStKoord, float(Twips::fromPixels(pos.x())), float(Twips::fromPixels(pos.y())),
        QStringLiteral("Um den Eintrag zu löschen machen Sie einen Doppelklick auf den Eintrag"));
}
