#pragma once

#include <QString>
#include <QVariantList>

// The list and the page of excavations, and the two lookups of an
// excavation that other lists share.
namespace mExportDB {

// All excavations by name, those without a dating too.
QString asgListSQL();
// The same query for one excavation, its id the one bound value.
QString asgOneSQL();
// The excavations of the query (with its bound values) as a "|" list or an
// HTML page. An empty path asks for the file and afterwards holds it; a
// given one is used silently.
void AsgToList(const QString &sql, QString &path, const QVariantList &binds = {});
void AsgToHtml(const QString &sql, QString &path, const QVariantList &binds = {});
// The first vertex of the excavation's outline (shape kind 7) in vertex
// order; 0, 0, 0 and false without one or without the shape table.
bool GetAsgKoord(qint32 asgId, double (&koord)[3]);
// The excavation's additional numbers in alphabetical order, joined by ", ".
QString GetAsgZusatzNr(qint32 asgId);

} // namespace mExportDB
