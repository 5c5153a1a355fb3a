// The city register's list of the shown find spot's own sources.
#include "frmFndStelleZr.h"

#include "FindSpotSources.h"

#include "core/ErrPtnr.h"
#include "core/FieldValue.h"
#include "core/Navigation_values.h"
#include "core_ui/ListView.h"

#include <QMouseEvent>

void frmFndStelleZr::fillQuellen()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Public Sub fillQuellen()"));
    scope.step([&] {
        const bool onRow = rs.isOpen() && !rs.isBOF() && !rs.isEOF();
        const FieldValue id = onRow ? rs.field(0) : FieldValue();
        // Sources without a known category are listed too.
        if (!Navigation::isEmptyValue(id))
            FindSpotSources::fill(LVQuellenFndSt, Module1::nzLong(id), true);
    });
}

void frmFndStelleZr::showQuelle()
{
    ErrPtnr::Scope scope(this, QStringLiteral("Private Sub showQuelle()"));
    scope.step([&] { FindSpotSources::openSelected(LVQuellenFndSt); });
}

void frmFndStelleZr::wireSourceHandlers()
{
    LVQuellenFndSt->viewport()->installEventFilter(this);
}

bool frmFndStelleZr::sourcesEvent(QObject *watched, QEvent *event)
{
    if (watched != LVQuellenFndSt->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        FindSpotSources::mouseDown(LVQuellenFndSt,
                                   static_cast<QMouseEvent *>(event)->position().toPoint());
    // Also on the empty part of the list: the source window opens on the
    // find spot's sources without naming one.
    else if (event->type() == QEvent::MouseButtonDblClick)
        showQuelle();
    return false;
}
