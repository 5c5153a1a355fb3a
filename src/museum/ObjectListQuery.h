#pragma once

#include "core/mHelper.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

class ListView;

// The list of lent objects that the loan and the exhibition windows share:
// the single finds with an archive row of kind 2 on one loan, or on every
// loan made for one exhibition, with their find group, excavation and
// archive values. The form, dating, material and feature are shown where
// they exist; an object without them is still listed, so that it can be
// seen and taken off its loan.
namespace ObjectListQuery {

// Whose objects: one loan (LVID) or all loans of one exhibition
// (Ausstellung_ID).
enum class Scope { Loan, Exhibition };

// A statement with its bound values.
struct Statement
{
    QString sql;
    QVariantList values;
};

// The list's 13 columns (FndID first) in the list's order.
Statement listStatement(Scope scope, qint32 id);
// The find groups of those objects (FndGrpID, FndNr, LastChange), the finds
// window's list when the user goes to an object.
Statement fndGrpListStatement(Scope scope, qint32 id);
// The single finds of one loan (FndID, FndNr, LastChange), archive row or
// not.
Statement eFndListStatement(qint32 loanId);

// The column table for the list filler: 13 columns and the closing entry.
mHelper::ValueTable columnTable();

// Fills the list with the objects; false when the query or the fill failed.
bool fill(ListView *list, Scope scope, qint32 id);

// Shows the single find objId in the finds window, whose list becomes the
// find groups of findGroups: a finds window that shows that list already
// is only brought forward and positioned. The hover pop-up closes.
void goToObject(const Statement &findGroups, const QString &objId);

// The hover pop-up of a listed object, with its picture.
void showObject(const QString &objId);

} // namespace ObjectListQuery
